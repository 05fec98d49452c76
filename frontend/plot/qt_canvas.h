#pragma once
// The canvas on a QPainter: the view, QImage (bitmap export), QSvgGenerator
// and QPdfWriter (vector export) and later the printer.
//
// One logical unit is one unit of the painter's coordinate system; the caller
// sets any window/viewport mapping on the painter. Pens of width 0 are
// cosmetic (one device pixel); fonts are made with their cell height as the
// pixel size and turned counter-clockwise about the text's reference point,
// the top-left corner of the unturned text.

#include <QFont>

#include "frontend/plot/canvas_state.h"

class QPainter;

namespace wysk {

// The Qt font of a font description.
QFont toQFont(const FontSpec& font);

class QtCanvas : public StatefulCanvas {
public:
    explicit QtCanvas(QPainter& painter);

    void moveTo(Point p) override;
    void lineTo(Point p) override;
    void rectangle(const Rect& r) override;
    void polygon(const std::vector<Point>& points) override;
    void ellipse(const Rect& r) override;
    void textOut(Point p, const std::string& text) override;
    Size textExtent(const std::string& text) override;
    void drawImage(const QImage& image, const Rect& target) override;
    void drawSvg(const std::string& svg, const Rect& target) override;

private:
    // Pen, brush and mix mode of the current state onto the painter.
    void applyShapeState();

    QPainter& painter_;
    Point position_;
};

} // namespace wysk
