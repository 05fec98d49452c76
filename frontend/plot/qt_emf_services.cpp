/*
 * Measures text and rasterizes SVG with Qt, then copies the results into plain structures. The
 * text half builds its font through toQFont without a device, so sizes are in whole pixels. The
 * SVG half renders the wanted part into a temporary image and reads its pixels out row by row.
 */
#include "frontend/plot/qt_emf_services.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cmath>

#include "frontend/plot/qt_canvas.h"

namespace wysk {

EmfTextLayout qtTextLayout(const FontSpec& font, const std::u16string& text) {
    const QFont qfont = toQFont(font);
    const QFontMetricsF metrics(qfont);
    const QString q = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    EmfTextLayout layout;
    // A height of zero or less gives no cell height, so the measured line height, rounded up,
    // takes its place.
    const int cell = font.height > 0 ? font.height : static_cast<int>(std::ceil(metrics.height()));
    layout.extent = {QFontMetrics(qfont).horizontalAdvance(q), cell};
    layout.ascent = QFontMetrics(qfont).ascent();
    layout.characterHeight = qfont.pixelSize();
    // Each unit's advance is where its successor begins, rounded, less
    // where it begins itself: the sum is the whole advance, rounded.
    layout.advances.reserve(text.size());
    // Two units of 7.4 each end at 7.4 and 14.8, so the advances are 7 and 8 with the sum 15;
    // rounding each alone would give 14.
    int begun = 0;
    for (qsizetype i = 1; i <= q.size(); ++i) {
        const int next = static_cast<int>(std::lround(metrics.horizontalAdvance(q.left(i))));
        layout.advances.push_back(next - begun);
        begun = next;
    }
    return layout;
}

TranslucentBitmap qtSvgBitmap(const std::string& svg, Size whole, const Rect& part) {
    QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    if (!renderer.isValid() || width <= 0 || height <= 0) {
        return {};
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // The shift brings the part's corner to the image's origin: for a part starting at (100,
        // 50) the whole picture is placed at (-100, -50).
        renderer.render(&painter, QRectF(-part.left, -part.top, whole.width, whole.height));
    }
    TranslucentBitmap bitmap{width, height, {}};
    bitmap.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            bitmap.pixels.push_back(row[x]);
        }
    }
    return bitmap;
}

} // namespace wysk
