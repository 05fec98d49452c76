#pragma once
// Reference pictures for the canvas tests: polygons drawn straight with the
// painter's general polygon fill and a one-pixel outline, the way every
// shape would be drawn without the canvas's shortcuts.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <vector>

#include "frontend/plot/canvas.h"

namespace wysk::testing {

inline QColor qColorOf(Color c) {
    return QColor(static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff),
                  static_cast<int>(c & 0xff));
}

// A solid cosmetic pen of one device pixel with flat caps and mitred joins.
inline QPen onePixelPen(Color c) {
    QPen pen(qColorOf(c));
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The polygon filled (even-odd) with the solid brush color and outlined
// with a solid pen (or not at all), on the opaque white background of a
// canvas's first state.
inline void drawReferencePolygon(QPainter& painter, const std::vector<Point>& points,
                                 const Pen& pen, Color brush) {
    QPolygon polygon;
    for (const Point& p : points) {
        polygon.append(QPoint(p.x, p.y));
    }
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setPen(pen.style == PenStyle::None ? QPen(Qt::NoPen) : onePixelPen(pen.color));
    painter.setBrush(qColorOf(brush));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
}

// The number of pixels in which two images of the same size differ.
inline int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace wysk::testing
