/*
 * Plots calculated against observed concentrations as small circles inside a frame, with a
 * diagonal, scales of ten steps on both axes and three error figures below. One range taken from
 * both data sets scales both axes, so a point on the diagonal has equal observed and calculated
 * values. Labels are placed relative to one another through fonts.lastLabelBox, so the order of
 * the label calls decides where the axis titles land.
 */
#include "frontend/plot/comparison_plot.h"

#include <algorithm>
#include <cstddef>

#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/axes.h"
#include "frontend/plot/labels.h"
#include "frontend/plot/logical_coordinate.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

namespace {

struct Range {
    float lo;
    float hi;
};

// The common range of both axes. Equal values c span c to 2c (downwards
// when c is negative). Where that still leaves no range (all values 0, or no
// points at all) the axes span lo to lo + 1, so that the scales stay finite.
Range commonRange(const ProjectState& state, std::size_t count) {
    float lo = 1e20f;
    float hi = -1e20f;
    for (std::size_t i = 0; i < count; ++i) {
        lo = std::min({lo, state.measuredC[i], state.calculatedC[i]});
        hi = std::max({hi, state.measuredC[i], state.calculatedC[i]});
    }
    if (count == 0) {
        return {0.0f, 1.0f};
    }
    // Points that are all at 5 give 5 to 10; all at -3 they give -3 to -6, where the negative span
    // also makes the scales negative, so tick positions still run forwards along the axes.
    if (hi - lo < 1e-10) {
        hi = 2.0f * lo;
    }
    if (hi == lo) {
        hi = lo + 1.0f;
    }
    return {lo, hi};
}

} // namespace

void drawComparisonPlot(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                        ViewFonts& fonts) {
    const Rect& b = layout.baseFrame;
    const int w = b.right - b.left;
    const int h = b.bottom - b.top;
    drawFrame(canvas, b);
    canvas.moveTo({b.left, b.bottom});
    canvas.lineTo({b.right, b.top});

    // Limits the count to what both arrays hold; a negative stored count becomes 0.
    const std::size_t count = static_cast<std::size_t>(
        std::max(0, std::min({state.measuredCount, static_cast<int>(state.measuredC.size()),
                              static_cast<int>(state.calculatedC.size())})));
    const auto [lo, hi] = commonRange(state, count);
    const auto d10 = static_cast<float>((hi - lo) * 0.1);
    const float sx = static_cast<float>(w) / (hi - lo);
    const float sy = static_cast<float>(h) / (hi - lo);

    recreateFont(fonts, fonts.concLabelFont, 0);
    canvas.setFont(fonts.concLabelFont);
    for (int i = 0; i <= 10; ++i) {
        // sy * d10 is a tenth of the height, so with h = 1000 tick 3 sits about 300 units above
        // the bottom; y grows downwards, hence the subtraction.
        const int y = b.bottom - saturatedLogical(static_cast<float>(i) * sy * d10);
        canvas.moveTo({b.left, y});
        canvas.lineTo({b.left - w / 100, y});
        fonts.lastLabelBox = drawNumberLabel(canvas, lo + static_cast<float>(i) * d10,
                                             b.left - w / 90, y, LabelMode::Left);
    }
    recreateFont(fonts, fonts.concLabelFont, 900);
    selectFont(canvas, fonts, fonts.concLabelFont);
    // lastLabelBox still holds the box of the topmost scale label, the last one drawn in the loop
    // above, and the title goes to its left; drawing the horizontal scale first would move the
    // title.
    fonts.lastLabelBox =
        drawTextLabel(canvas, "Calculated concentration", fonts.lastLabelBox.left - w / 90,
                      b.bottom - h / 2, LabelMode::Left);
    recreateFont(fonts, fonts.concLabelFont, 0);
    canvas.setFont(fonts.concLabelFont);
    for (int i = 0; i <= 10; ++i) {
        const int x = saturatedLogical(static_cast<float>(i) * sx * d10) + b.left;
        canvas.moveTo({x, b.bottom});
        canvas.lineTo({x, b.bottom + h / 100});
        fonts.lastLabelBox = drawNumberLabel(canvas, lo + static_cast<float>(i) * d10, x,
                                             b.bottom + h / 90, LabelMode::Below);
    }
    fonts.lastLabelBox = drawTextLabel(canvas, "Observed concentration", b.left + w / 2,
                                       fonts.lastLabelBox.bottom + h / 90, LabelMode::Below);
    // Without points the empty axes stay, and the circles and error figures are left out.
    if (count == 0) {
        return;
    }

    for (std::size_t i = 0; i < count; ++i) {
        const int x = b.left + saturatedLogical(sx * (state.measuredC[i] - lo));
        const int y = b.bottom - saturatedLogical(sy * (state.calculatedC[i] - lo));
        canvas.ellipse({x - 5, y + 5, x + 5, y - 5});
    }

    recreateFont(fonts, fonts.concLegendFont, 0);
    selectFont(canvas, fonts, fonts.concLegendFont);
    // The three lines are h / 30 apart: with h = 2100 they start 300, 370 and 440 units below the
    // frame.
    const int top = b.bottom + h / 7;
    canvas.textOut({b.left, top},
                   formatC("Mean Error = %10.3e", static_cast<double>(state.meanError)));
    canvas.textOut({b.left, top + h / 30}, formatC("Mean Absoulte Error = %10.3e",
                                                   static_cast<double>(state.meanAbsError)));
    canvas.textOut({b.left, top + (2 * h) / 30},
                   formatC("Root Mean Squared = %10.3e", static_cast<double>(state.rmsError)));
}

} // namespace wysk
