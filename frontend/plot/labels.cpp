/*
 * Measures a label with the canvas's current font, derives its box from the anchor point, draws at
 * a corner of that box and returns the box. The caller must therefore select the font first, as
 * measuring and drawing both depend on it.
 */
#include "frontend/plot/labels.h"

#include <cmath>
#include <string>

#include "frontend/model/number_text.h"
#include "frontend/plot/logical_coordinate.h"

namespace wysk {

std::string formatNumberLabel(double value) {
    double f = std::fabs(value);
    if (f > 0.0) {
        // The 0.001 keeps a power of ten from falling just short: 1000 gives 3.001, hence width 4.
        // Values below about 1 fall to width 1.
        f = std::log10(f) + 0.001;
    }
    // The field holds the integer digits; a non-finite value gets the
    // narrowest field rather than an undefined width.
    const int width = (f > 0.0 && std::isfinite(f)) ? static_cast<int>(f + 1.0) : 1;
    std::string format = "%";
    format += std::to_string(width);
    format += ".0f";
    return formatC(format.c_str(), value);
}

Rect drawNumberLabel(Canvas& canvas, double value, int x, int y, LabelMode mode) {
    const std::string text = formatNumberLabel(value);
    const Size extent = canvas.textExtent(text);
    const double w = extent.width;
    const double h = extent.height;
    Rect box;
    if (mode == LabelMode::Left) {
        box = {x - extent.width, saturatedLogical(y - h * 0.5), x, saturatedLogical(y + h * 0.5)};
    } else {
        box = {saturatedLogical(x - w * 0.5), y, saturatedLogical(x + w * 0.5),
               saturatedLogical(y + h)};
    }
    canvas.textOut({box.left, box.top}, text);
    return box;
}

Rect drawTextLabel(Canvas& canvas, const std::string& text, int x, int y, LabelMode mode) {
    const Size extent = canvas.textExtent(text);
    const double w = extent.width;
    const double h = extent.height;
    if (mode == LabelMode::Left) {
        // Turned text swaps its sides: an extent of 40 by 12 at (100, 200) gives the box 88, 180,
        // 100, 220, with drawing starting at (88, 220).
        const Rect box = {x - extent.height, saturatedLogical(y - w * 0.5), x,
                          saturatedLogical(y + w * 0.5)};
        canvas.textOut({box.left, box.bottom}, text);
        return box;
    }
    const Rect box = {saturatedLogical(x - w * 0.5), y, saturatedLogical(x + w * 0.5),
                      saturatedLogical(y + h)};
    canvas.textOut({box.left, y}, text);
    return box;
}

} // namespace wysk
