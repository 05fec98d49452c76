/*
 * Runs the complete view into a RecordingCanvas and checks three results: the recorded calls, the
 * returned message, and what is written back into the project state. A ViewDrawing keeps the
 * required order, with initializeView in the constructor and then layOutDrawing before drawView in
 * draw(). The tests go through the display modes and then through input that cannot be drawn in
 * full, such as flat windows, contour counts outside the table and grids without a cell. In those
 * cases the frame or the axes must still appear.
 */
#include "frontend/plot/view_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/canvas_state.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"
#include "plot_fixtures.h"

namespace wysk {
namespace {

// The view of the default page with the default fonts.
struct ViewDrawing {
    ProjectState state;
    ViewLayout layout;
    ViewFonts fonts;
    RecordingCanvas canvas;
    std::string message;

    // The state is taken by value, so the test's own variable stays as it was. Values written by
    // the view, such as readoutEnabled and the scales, must be read from d.state, and later
    // changes must be made there too.
    explicit ViewDrawing(ProjectState s) : state(std::move(s)) {
        initializeView(state, {850, 1100}, layout, fonts);
    }
    void draw() {
        // Fits the plot frame to the window and sets the scales in the state, so it has to run
        // again before each drawing.
        layOutDrawing(layout, state);
        message = drawView(canvas, layout, state, fonts);
    }
    bool drewText(const std::string& text) const {
        const std::vector<std::string> texts = canvas.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// A 3 x 3 grid on x 0..20, y 0..10 rising to a peak of 100 in the middle.
ProjectState peakGrid() {
    // Values run up y within each column of x. This set is symmetric and reads the same in either
    // order.
    return testing::stateWithGrid(3, 3, 0, 20, 0, 10, {0, 10, 0, 10, 100, 10, 0, 10, 0});
}

// The base frame of the 850 x 1100 page, from its top left corner clockwise on the screen. The
// tests compare the whole list, so order and direction of the sides count.
const std::vector<Segment> kFrameOfPlot = {{{141, 183}, {709, 183}},
                                           {{709, 183}, {709, 917}},
                                           {{709, 917}, {141, 917}},
                                           {{141, 917}, {141, 183}}};

TEST(ViewDraw, InitialLayoutSetsFontsAndContourFontHeight) {
    ViewDrawing d{ProjectState{}};
    EXPECT_EQ(d.layout.baseFrame, (Rect{141, 183, 709, 917}));
    EXPECT_EQ(d.fonts.labelFont.height, 22);
    EXPECT_EQ(d.fonts.contourFont.height, 11);
    EXPECT_EQ(d.fonts.legendFont.height, 11);
    EXPECT_EQ(d.fonts.concLabelFont.height, 22);
    EXPECT_EQ(d.fonts.concLegendFont.height, 17);
    EXPECT_EQ(d.fonts.labelFont.face, "Times New Roman");
    // The height of the contour font is also copied into the state, as a float.
    EXPECT_EQ(d.state.contourFontHeight, 11.0f);
}

TEST(ViewDraw, WithoutResultsOnlyTheFrame) {
    ProjectState state;
    // Scale mode 0 leaves the plot frame equal to the base frame, which is what kFrameOfPlot
    // describes.
    state.scaleMode = 0;
    ViewDrawing d{state};
    d.draw();
    EXPECT_EQ(d.canvas.segments(), kFrameOfPlot);
    EXPECT_TRUE(d.canvas.texts().empty());
    EXPECT_EQ(d.message, "");
    EXPECT_EQ(d.state.readoutEnabled, 0);
}

TEST(ViewDraw, ComparisonModeWithoutComparisonDrawsTheFrame) {
    ProjectState state = peakGrid();
    state.scaleMode = 0;
    state.displayMode = kDisplayComparison;
    state.hasComparison = 0;
    ViewDrawing d{state};
    d.draw();
    EXPECT_EQ(d.canvas.segments(), kFrameOfPlot);

    d.state.hasComparison = 1;
    // A fresh canvas keeps the calls of the first drawing out of the checks on the second.
    d.canvas = RecordingCanvas{};
    d.draw();
    EXPECT_TRUE(d.drewText("Observed concentration"));
    EXPECT_FALSE(d.drewText("X")) << "no map axes under the comparison plot";
    EXPECT_EQ(d.state.readoutEnabled, 0);
}

TEST(ViewDraw, AllZeroValuesDrawAxesAndSayNothingToPlot) {
    ProjectState state = testing::stateWithGrid(2, 2, 0, 10, 0, 10, {0, 0, 0, 0});
    ViewDrawing d{state};
    d.draw();
    // The constant ties the result to the code and the next line pins its wording, so a change of
    // the text shows up here.
    EXPECT_EQ(d.message, kNothingToPlotMessage);
    EXPECT_EQ(d.message, "Nothing to plot. All values are zero!");
    EXPECT_TRUE(d.drewText("X"));
    EXPECT_TRUE(d.drewText("Y"));
    EXPECT_TRUE(d.canvas.callsOf(CanvasOp::Polygon).empty()) << "no map body";
    EXPECT_EQ(d.state.readoutEnabled, 0);
}

TEST(ViewDraw, MapsDrawAfterTheAxesAndEnableTheReadout) {
    for (const int mode : {kDisplayContourLines, kDisplayColorMap, kDisplayColorContour}) {
        ProjectState state = peakGrid();
        state.displayMode = mode;
        state.labelDistance = 1e6f;
        ViewDrawing d{state};
        d.draw();
        EXPECT_EQ(d.message, "") << mode;
        EXPECT_EQ(d.state.readoutEnabled, 1) << mode;
        const auto& calls = d.canvas.calls();
        const auto xTitle = std::find_if(calls.begin(), calls.end(), [](const RecordedCall& c) {
            return c.op == CanvasOp::Text && c.text == "X";
        });
        ASSERT_NE(xTitle, calls.end()) << mode;
        // The distance to the end counts the title itself, so more than 1 means that at least one
        // call comes after it.
        EXPECT_GT(calls.end() - xTitle, 1) << "the map follows the axes in mode " << mode;
        // Only the two modes with colors fill areas; contour lines alone need no polygon.
        if (mode != kDisplayContourLines) {
            EXPECT_FALSE(d.canvas.callsOf(CanvasOp::Polygon).empty()) << mode;
        }
    }
}

TEST(ViewDraw, WireframeDrawsNeitherAxesNorMap) {
    ProjectState state = peakGrid();
    state.displayMode = kDisplayWireframe;
    ViewDrawing d{state};
    d.draw();
    // Not even the frame is drawn in this mode, in contrast to the modes that lack their data.
    EXPECT_TRUE(d.canvas.calls().empty());
    EXPECT_EQ(d.state.readoutEnabled, 0);
}

TEST(ViewDraw, PenAndBrushAreBlackAndRestoredAfterwards) {
    ProjectState state = peakGrid();
    ViewDrawing d{state};
    // Pen and brush are given values that the view does not use itself, so both its own setting
    // and the restoring afterwards become visible.
    d.canvas.setPen({PenStyle::Dotted, rgb(1, 2, 3)});
    d.canvas.setBrush({true, kWhite});
    const CanvasState before = d.canvas.state();
    d.draw();
    EXPECT_EQ(d.canvas.state(), before);
    const RecordedCall& first = d.canvas.calls().front();
    EXPECT_EQ(first.state.pen, (Pen{PenStyle::Solid, kBlack}));
    EXPECT_EQ(first.state.brush, (Brush{false, kBlack}));
}

TEST(ViewDraw, ScaleSettingFitsTheFrameBeforeDrawing) {
    ProjectState state = testing::stateWithGrid(2, 2, 0, 750, -50, 50, {0, 1, 2, 3});
    ViewDrawing d{state};
    d.draw();
    // The window is 750 x 100. At full width its height would be 568 * 100 / 750 = 75.7, and a y
    // zoom factor of 5 makes that 378, centred on 550: 361 to 739. The scales below follow from
    // this fitted frame and not from the base frame.
    EXPECT_EQ(d.layout.plotFrame, (Rect{141, 361, 709, 739}));
    EXPECT_FLOAT_EQ(d.state.xScale, 568.0f / 750.0f);
    EXPECT_FLOAT_EQ(d.state.yScale, 378.0f / 100.0f);
}

struct FlatWindowCase {
    float xMax, yMax;
    const char* message;
};

TEST(ViewDraw, WindowWithoutExtentDrawsTheFrameAndSaysWhy) {
    const FlatWindowCase cases[] = {
        {0, 10, "The map cannot be drawn: x Max equals x Min."},
        {10, 0, "The map cannot be drawn: y Max equals y Min."},
        {0, 0, "The map cannot be drawn: x Max equals x Min and y Max equals y Min."},
    };
    for (const FlatWindowCase& c : cases) {
        // The grid keeps its peak and only the window is flattened, so the message comes from the
        // window and not from the data.
        ProjectState state = peakGrid();
        state.xMin = 0;
        state.yMin = 0;
        state.xMax = c.xMax;
        state.yMax = c.yMax;
        ViewDrawing d{state};
        d.draw();
        EXPECT_EQ(d.message, c.message);
        EXPECT_EQ(d.canvas.segments(), kFrameOfPlot) << c.message;
        EXPECT_TRUE(d.canvas.texts().empty()) << c.message;
        // Scale 0 stands in for the infinite one that division by a zero extent would give.
        EXPECT_EQ(d.state.xScale, 0.0f);
        EXPECT_EQ(d.state.readoutEnabled, 0);
    }
}

TEST(ViewDraw, ContourCountsOutsideTheTableStayInsideTheStorage) {
    for (const int mode : {kDisplayContourLines, kDisplayColorMap, kDisplayColorContour}) {
        // The table holds 20 values: two counts lie below its range, one fills it exactly and one
        // runs past its end.
        for (const int count : {0, -3, 20, 25}) {
            ProjectState state = peakGrid();
            state.displayMode = mode;
            state.contourCount = count;
            state.contourFrequency = 0;
            state.contourValues.assign(20, 0.0f);
            for (std::size_t k = 0; k < 20; ++k) {
                // Levels of 5, 10, up to 100 are all above zero, so the message about nothing to
                // plot must stay away whatever the count.
                state.contourValues[k] = 5.0f * static_cast<float>(k + 1);
            }
            ViewDrawing d{state};
            d.draw();
            EXPECT_EQ(d.message, "") << mode << " " << count;
            EXPECT_TRUE(d.drewText("X")) << "axes are drawn, mode " << mode << " " << count;
        }
    }
}

TEST(ViewDraw, GridsOfFewerThanTwoNodesDrawOnlyTheAxes) {
    for (const int mode : {kDisplayContourLines, kDisplayColorMap, kDisplayColorContour}) {
        // A cell needs two nodes in each direction, so a single row, a single column and an empty
        // grid all leave nothing to contour or fill.
        for (const auto& [nx, ny] : {std::pair{1, 3}, std::pair{3, 1}, std::pair{0, 0}}) {
            ProjectState state = peakGrid();
            state.displayMode = mode;
            state.nx = nx;
            state.ny = ny;
            // The new node counts must be set first, as the arrays are resized to match them.
            state.resizeGrid();
            ViewDrawing d{state};
            d.draw();
            EXPECT_TRUE(d.drewText("X")) << mode << " " << nx << "x" << ny;
            EXPECT_TRUE(d.canvas.callsOf(CanvasOp::Polygon).empty())
                << mode << " " << nx << "x" << ny;
        }
    }
}

TEST(ViewDraw, HighestUsableValueDecidesNothingToPlot) {
    ProjectState state = peakGrid();
    // The count of 30 points past the 20 stored values, so the highest usable one is index 19. It
    // alone is 0 while the others are 1, so reading any other entry would not give the message.
    // The grid's peak of 100 does not matter here.
    state.contourCount = 30;
    state.contourValues.assign(20, 1.0f);
    state.contourValues[19] = 0.0f;
    ViewDrawing d{state};
    d.draw();
    EXPECT_EQ(d.message, kNothingToPlotMessage) << "the 20th value is the highest stored";
}

} // namespace
} // namespace wysk
