/*
 * Draws the boxes and then their labels from one set of measures taken from the plot frame and the
 * page's right edge. Box i and label i share the row height, so a change to it moves both.
 */
#include "frontend/plot/legend.h"

#include <charconv>

#include "frontend/model/project_state.h"
#include "frontend/plot/canvas.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/logical_coordinate.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

namespace {

// Characters of a legend label.
constexpr std::size_t kLabelWidth = 8;

} // namespace

std::string legendLabel(float value) {
    // "%8.1e" with the two exponent digits of the C library; to_chars is
    // independent of the locale.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::scientific, 1);
    std::string text(buffer, result.ptr);
    if (text.size() < kLabelWidth) {
        // Padding gives short labels equal length: 912 becomes "9.1e+02", seven characters, and
        // gets one leading space.
        text.insert(0, kLabelWidth - text.size(), ' ');
    }
    return text.substr(0, kLabelWidth);
}

void drawLegend(Canvas& canvas, const ProjectState& state, const ViewLayout& layout,
                ViewFonts& fonts) {
    const int count = usableContourCount(state);
    if (count == 0) {
        return;
    }
    const Rect& frame = layout.plotFrame;
    // A tenth of the margin is the horizontal unit: with the page ending at 850 and the frame at
    // 750, boxes span 770 to 790 and labels start at 795.
    const int u = (layout.pageRect.right - frame.right) / 10;
    // Integer division can leave a few units free below the last box; count is not zero here.
    const int h = (frame.bottom - frame.top) / count;
    const int x1 = frame.right + 2 * u;
    const int x2 = x1 + 2 * u;
    selectFont(canvas, fonts, fonts.legendFont);
    for (int i = 0; i < count; ++i) {
        const Color color = classColor(i + 1);
        canvas.save();
        canvas.setPen(Pen{PenStyle::Solid, color});
        canvas.setBrush(Brush{false, color});
        canvas.rectangle(Rect{x1, frame.top + i * h, x2, frame.top + (i + 1) * h});
        canvas.restore();
    }
    const int x = saturatedLogical(4.5 * u + frame.right);
    for (int i = 0; i < count; ++i) {
        const int y = saturatedLogical((i + 1 - 0.6) * h + frame.top);
        canvas.textOut(Point{x, y}, legendLabel(state.contourValues[static_cast<std::size_t>(i)]));
    }
    selectSavedFont(canvas, fonts);
}

} // namespace wysk
