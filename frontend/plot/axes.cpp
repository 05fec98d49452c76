/*
 * Draws the map's border, its tick marks with numbers, and the axis titles. Labels go out in a
 * fixed order, because fonts.lastLabelBox carries the box of the latest label to the title placed
 * beside it.
 */
#include "frontend/plot/axes.h"

#include "frontend/model/project_state.h"
#include "frontend/plot/labels.h"
#include "frontend/plot/logical_coordinate.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

void drawFrame(Canvas& canvas, const Rect& frame) {
    canvas.moveTo({frame.left, frame.top});
    canvas.lineTo({frame.right, frame.top});
    canvas.lineTo({frame.right, frame.bottom});
    canvas.lineTo({frame.left, frame.bottom});
    canvas.lineTo({frame.left, frame.top});
}

void drawAxes(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
              ViewFonts& fonts) {
    const Rect& f = layout.plotFrame;
    // Tick length and number gap derive from baseFrame, title offsets from plotFrame. A w0 of 2000
    // gives ticks of 20 and numbers starting 22 from the frame.
    const int w0 = layout.baseFrame.right - layout.baseFrame.left;
    const int width = f.right - f.left;
    const int height = f.bottom - f.top;
    drawFrame(canvas, f);

    const double dx10 = (state.xMax - state.xMin) * 0.1;
    const double dy10 = (state.yMax - state.yMin) * 0.1;
    recreateFont(fonts, fonts.labelFont, 0);
    canvas.setFont(fonts.labelFont);

    // Eleven ticks bound ten equal intervals: with yMin 0 and yMax 50, i = 3 is labelled 15.
    for (int i = 0; i <= 10; ++i) {
        const int y = saturatedLogical(i * state.yScale * dy10) + f.top;
        canvas.moveTo({f.left, y});
        canvas.lineTo({f.left - w0 / 100, y});
        fonts.lastLabelBox =
            drawNumberLabel(canvas, i * dy10 + state.yMin, f.left - w0 / 90, y, LabelMode::Left);
    }
    // Placed left of the box of the last number drawn, the one for yMax, so this must follow the
    // loop.
    fonts.lastLabelBox = drawTextLabel(canvas, "Y", fonts.lastLabelBox.left - width / 90,
                                       f.bottom - height / 2, LabelMode::Left);

    for (int i = 0; i <= 10; ++i) {
        const int x = saturatedLogical(i * state.xScale * dx10) + f.left;
        canvas.moveTo({x, f.bottom});
        canvas.lineTo({x, f.bottom + w0 / 100});
        fonts.lastLabelBox = drawNumberLabel(canvas, i * dx10 + state.xMin, x,
                                             f.bottom + height / 90, LabelMode::Below);
    }
    // Here the box is that of the last x number, whose bottom edge sets the title's height.
    fonts.lastLabelBox = drawTextLabel(canvas, "X", f.left + width / 2,
                                       fonts.lastLabelBox.bottom + height / 90, LabelMode::Below);
}

} // namespace wysk
