#include "frontend/plot/view_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/model/project_state.h"
#include "frontend/plot/recording_canvas.h"
#include "plot_fixtures.h"

namespace wysk {
namespace {

TEST(PageLayout, FrameSitsOneSixthInFromEveryEdge) {
    const ViewLayout layout = layOutPage({850, 1100});
    EXPECT_EQ(layout.pageRect, (Rect{0, 0, 850, 1100}));
    EXPECT_EQ(layout.baseFrame, (Rect{141, 183, 709, 917}));
    EXPECT_EQ(layout.plotFrame, layout.baseFrame);
}

struct FitCase {
    const char* name;
    int scaleMode;
    float xMin, xMax, yMin, yMax, k;
    Rect expected;
};

class AspectFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(AspectFit, FrameFollowsTheScaleSetting) {
    const FitCase& c = GetParam();
    ProjectState state;
    state.scaleMode = c.scaleMode;
    state.xMin = c.xMin;
    state.xMax = c.xMax;
    state.yMin = c.yMin;
    state.yMax = c.yMax;
    state.yZoomFactor = c.k;
    ViewLayout layout = layOutPage({850, 1100});
    fitPlotFrame(layout, state);
    EXPECT_EQ(layout.plotFrame, c.expected);
    EXPECT_EQ(layout.baseFrame, (Rect{141, 183, 709, 917})) << "the base frame is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AspectFit,
    ::testing::Values(
        // 750 x 100 exaggerated 5 times: full width, 378 high centred on 550.
        FitCase{"WideWindowKeepsWidth", 1, 0, 750, -50, 50, 5, {141, 361, 709, 739}},
        // 100 x 750 unexaggerated: full height, trunc(trunc(734*100/750)/1) = 97
        // wide centred on 425.
        FitCase{"TallWindowKeepsHeight", 1, 0, 100, 0, 750, 1, {377, 183, 473, 917}},
        FitCase{"MaximumExtentKeepsBase", 0, 0, 750, -50, 50, 5, {141, 183, 709, 917}},
        // A zoom factor of 0 flattens the frame to its middle line instead
        // of overflowing the width computation.
        FitCase{"ZeroZoomFactorFlattens", 1, 0, 750, -50, 50, 0, {141, 550, 709, 550}},
        // Without extent there is nothing to fit.
        FitCase{"FlatXWindowKeepsBase", 1, 5, 5, -50, 50, 5, {141, 183, 709, 917}},
        FitCase{"FlatYWindowKeepsBase", 1, 0, 750, 3, 3, 5, {141, 183, 709, 917}}),
    [](const auto& info) { return std::string(info.param.name); });

// The window 0..50 x -10..10 on the frame (10, 20) - (110, 220), its scales
// not yet computed.
struct WindowOnFrame {
    ProjectState state;
    ViewLayout layout;
};

WindowOnFrame windowOnSmallFrame() {
    WindowOnFrame w;
    w.layout.plotFrame = {10, 20, 110, 220};
    w.state.xMin = 0;
    w.state.xMax = 50;
    w.state.yMin = -10;
    w.state.yMax = 10;
    return w;
}

TEST(Scales, LogicalUnitsPerWorldUnitFromFrameAndWindow) {
    auto [state, layout] = windowOnSmallFrame();
    computeScales(layout, state);
    EXPECT_FLOAT_EQ(state.xScale, 2.0f);
    EXPECT_FLOAT_EQ(state.yScale, 10.0f);

    state.xMax = state.xMin;
    computeScales(layout, state);
    EXPECT_EQ(state.xScale, 0.0f) << "a window without extent gets no infinite scale";
    EXPECT_EQ(state.yScale, 0.0f);
}

struct MapCase {
    float x, y;
    Point grid;
    Point view;
};

TEST(WorldToLogical, TruncatesTowardZero) {
    auto [state, layout] = windowOnSmallFrame();
    state.viewXMin = 5;
    state.viewYMin = -5;
    computeScales(layout, state); // 2 and 10 units per world unit
    const MapCase cases[] = {
        {0, -10, {10, 20}, {0, -30}},     // the window's origin is the frame's top-left
        {50, 10, {110, 220}, {100, 170}}, // its far corner the bottom-right
        {12.75f, -8.45f, {35, 35}, {25, -14}},
        // Left of and above the frame: -15.5 and -5.5 go to -15 and -5, not -16 and -6.
        {-12.75f, -12.55f, {-15, -5}, {-25, -55}},
    };
    for (const MapCase& c : cases) {
        EXPECT_EQ(gridToLogical(layout, state, c.x, c.y), c.grid) << c.x << "," << c.y;
        EXPECT_EQ(viewToLogical(layout, state, c.x, c.y), c.view) << c.x << "," << c.y;
    }
}

TEST(PlotPen, PenThreeMovesAnyOtherPenDraws) {
    auto [state, layout] = windowOnSmallFrame();
    computeScales(layout, state);
    RecordingCanvas canvas;
    plotPen(canvas, layout, state, 0, -10, kPenUp);
    plotPen(canvas, layout, state, 50, -10, kPenDown);
    plotPen(canvas, layout, state, 50, 10, 7);
    ASSERT_EQ(canvas.calls().size(), 3u);
    EXPECT_EQ(canvas.calls()[0].op, CanvasOp::MoveTo);
    EXPECT_EQ(canvas.calls()[0].points[0], (Point{10, 20}));
    EXPECT_EQ(canvas.segments(),
              (std::vector<Segment>{{{10, 20}, {110, 20}}, {{110, 20}, {110, 220}}}));
}

// A 3 x 3 grid on x 0..2, y 0..20 (nodes 1 apart in x, 10 apart in y):
//
//   y=20   30  60  90
//   y=10   20  50  80
//   y= 0   10  40  70
//          x=0 x=1 x=2
ProjectState readoutGrid() {
    return testing::stateWithGrid(3, 3, 0, 2, 0, 20, {10, 20, 30, 40, 50, 60, 70, 80, 90});
}

TEST(ReadoutValue, NodesGiveTheirValuesElsewhereInverseDistanceMean) {
    const ProjectState state = readoutGrid();
    struct Case {
        float x, y, expected;
    };
    const Case cases[] = {
        {0, 0, 10},    {1, 10, 50}, {2, 20, 90}, // on nodes, the last in the clamped cell
        {1, 0, 40},    {2, 10, 80},              // on nodes of the last column of cells
        {0.5f, 5, 30}, // the middle of a cell: the plain mean of its four nodes
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(readoutValue(state, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    // Near node (2, 1) = 40 inside the first cell the value leans to 40.
    const float nearNode = readoutValue(state, 0.9f, 0.1f);
    EXPECT_GT(nearNode, 35.0f);
    EXPECT_LT(nearNode, 40.0f);
}

TEST(ReadoutValue, LastColumnAndRowUseTheirOwnCell) {
    const ProjectState state = readoutGrid();
    // In cell (2, 2), distances to (2,2), (2,3), (3,2), (3,3) from (1.5, 15)
    // are all equal: the mean of 50, 60, 80, 90.
    EXPECT_FLOAT_EQ(readoutValue(state, 1.5f, 15.0f), 70.0f);
}

TEST(ReadoutValue, DegenerateGridReadsNothingOutsideIt) {
    ProjectState state = readoutGrid();
    state.nx = 1;
    EXPECT_EQ(readoutValue(state, 0.5f, 5.0f), 0.0f);
}

TEST(ReadoutText, ShownOnlyStrictlyInsideTheWindowOnceEnabled) {
    ProjectState state = readoutGrid();
    ViewLayout layout;
    layout.plotFrame = {100, 100, 300, 300};
    computeScales(layout, state); // 100 units per x, 10 per y
    const Point middle{150, 150}; // x 0.5, y 5
    state.readoutEnabled = 0;
    EXPECT_EQ(readoutText(layout, state, middle), std::nullopt);
    state.readoutEnabled = 1;
    EXPECT_EQ(readoutText(layout, state, middle),
              std::optional<std::string>("x=    0.50,y=    5.00,c=   30.00"));
    EXPECT_EQ(readoutText(layout, state, {100, 150}), std::nullopt) << "x = xMin";
    EXPECT_EQ(readoutText(layout, state, {150, 300}), std::nullopt) << "y = yMax";
    EXPECT_EQ(readoutText(layout, state, {99, 150}), std::nullopt) << "left of the frame";
    state.displayMode = kDisplaySeries;
    EXPECT_EQ(readoutText(layout, state, middle), std::nullopt) << "curves over time";
}

} // namespace
} // namespace wysk
