/*
 * Prepares the page layout and fonts, fits the frame before a drawing, and paints the picture of
 * the display mode. initializeView has to come first, because layOutDrawing starts from its base
 * frame; layOutDrawing then leaves the fitted frame in layout and the scales in state, and
 * drawView only reads both. drawView chooses between the curves over time, the comparison plot, a
 * bare frame and drawMap, whose message it hands back.
 */
#include "frontend/plot/view_draw.h"

#include "frontend/model/project_state.h"
#include "frontend/plot/axes.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/color_contour.h"
#include "frontend/plot/color_map.h"
#include "frontend/plot/comparison_plot.h"
#include "frontend/plot/contour_tracer.h"
#include "frontend/plot/series_plot.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

namespace {

// Why no map can be drawn in a grid window without extent.
std::string windowWithoutExtentMessage(const ProjectState& state) {
    const bool flatX = state.xMax == state.xMin;
    const bool flatY = state.yMax == state.yMin;
    if (flatX && flatY) {
        return "The map cannot be drawn: x Max equals x Min and y Max equals y Min.";
    }
    // The caller has found the window without extent, so when x is not flat, y must be.
    return flatX ? "The map cannot be drawn: x Max equals x Min."
                 : "The map cannot be drawn: y Max equals y Min.";
}

bool nothingToPlot(const ProjectState& state) {
    // Without contour values there is no highest value to test; the map
    // drawings then have no classes and no lines to draw.
    const int levels = usableContourCount(state);
    // The test of levels comes first, since with 0 levels the index would be -1. Usable values 0,
    // 0, 0 give levels 3, and the third, 0, is below 1e-30.
    return levels > 0 && state.contourValues[static_cast<std::size_t>(levels - 1)] < 1e-30;
}

bool isMapMode(int displayMode) {
    return displayMode == kDisplayContourLines || displayMode == kDisplayColorMap ||
           displayMode == kDisplayColorContour;
}

std::string drawMap(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                    ViewFonts& fonts) {
    // Leaves before the axes and map bodies, because computeScales sets both scales to 0 for such
    // a window.
    if (!hasWindowExtent(state)) {
        drawFrame(canvas, layout.plotFrame);
        return windowWithoutExtentMessage(state);
    }
    // The axes come before the test for nothing to plot, so a result of zeros still shows them
    // along with its message.
    if (state.displayMode != kDisplayWireframe) {
        drawAxes(canvas, layout, state, fonts);
    }
    if (nothingToPlot(state)) {
        return kNothingToPlotMessage;
    }
    switch (state.displayMode) {
    case kDisplayContourLines:
        drawContours(canvas, state, layout, fonts);
        break;
    case kDisplayColorMap:
        drawColorMap(canvas, state, layout, fonts);
        break;
    case kDisplayColorContour:
        drawColorContour(canvas, state, layout, fonts);
        break;
    // The wireframe display gets no map body and no message.
    default:
        break;
    }
    return {};
}

// True when drawView draws a map body: results, a map display mode, a grid
// window with extent and a highest contour value of at least 1e-30.
bool drawsMap(const ProjectState& state) {
    return state.hasResults != 0 && isMapMode(state.displayMode) && hasWindowExtent(state) &&
           !nothingToPlot(state);
}

} // namespace

void initializeView(ProjectState& state, Size page, ViewLayout& layout, ViewFonts& fonts) {
    layout = layOutPage(page);
    fonts = createViewFonts(page.height);
    state.contourFontHeight = static_cast<float>(fonts.contourFont.height);
}

void layOutDrawing(ViewLayout& layout, ProjectState& state) {
    fitPlotFrame(layout, state);
    computeScales(layout, state);
    if (drawsMap(state)) {
        // The flag is only raised here; a drawing without a map leaves it at its earlier value.
        state.readoutEnabled = 1;
    }
}

std::string drawView(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                     ViewFonts& fonts, const BackdropPictures& backdrops) {
    canvas.save();
    canvas.setPen({PenStyle::Solid, kBlack});
    canvas.setBrush({false, kBlack});
    // Backdrops go first so that the picture lies over them.
    if (state.displayMode != kDisplayComparison && hasWindowExtent(state)) {
        drawBackdrops(canvas, layout, state, backdrops);
    }
    std::string message;
    // Tested ahead of hasResults, so the curves are drawn even when that flag is 0.
    if (state.displayMode == kDisplaySeries) {
        drawSeriesPlot(canvas, layout, state.breakthrough, fonts);
    } else if (state.hasResults == 0 || state.displayMode == kDisplayComparison) {
        if (state.displayMode == kDisplayComparison && state.hasComparison != 0) {
            drawComparisonPlot(canvas, layout, state, fonts);
        } else {
            drawFrame(canvas, layout.plotFrame);
        }
    } else {
        message = drawMap(canvas, layout, state, fonts);
    }
    canvas.restore();
    return message;
}

} // namespace wysk
