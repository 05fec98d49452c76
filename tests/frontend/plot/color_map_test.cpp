#include "frontend/plot/color_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"
#include "plot_fixtures.h"

namespace wysk {
namespace {

TEST(CellClass, MeansOnContourValuesGoUpExceptOnTheLastOne) {
    const float values[] = {1.0f, 2.0f, 3.0f};
    struct Case {
        float mean;
        int count;
        int k;
    };
    const Case cases[] = {
        {0.5f, 3, 0}, // below the first value: never painted
        {1.0f, 3, 1}, {1.5f, 3, 1},  {2.0f, 3, 2},
        {2.5f, 3, 2}, {3.0f, 3, 2}, // on the last value: the final test is strict
        {3.5f, 3, 3}, {1e30f, 3, 3}, {1.0f, 1, 0},
        {1.5f, 1, 1}, // one value: only the open class above
        {5.0f, 0, 0}, // no values: nothing is painted
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellClass(c.mean, values, c.count), c.k) << c.mean << " of " << c.count;
    }
}

TEST(ClassColors, TableAndTopClassBeyondIt) {
    EXPECT_EQ(classColors[0], rgb(255, 255, 255));
    EXPECT_EQ(classColors[1], rgb(255, 255, 0));
    EXPECT_EQ(classColors[10], rgb(0, 0, 255));
    EXPECT_EQ(classColors[19], rgb(0, 0, 0));
    for (int k = 1; k < 20; ++k) {
        EXPECT_EQ(classColor(k), classColors[static_cast<std::size_t>(k)]);
    }
    // With 20 contour values the top class is 20: the last color of the table.
    EXPECT_EQ(classColor(20), rgb(0, 0, 0));
    EXPECT_EQ(classColor(25), rgb(0, 0, 0));
}

// A 3 x 2 grid on the window 0..2 x 0..1 drawn into the frame (100, 100) -
// (300, 200): one world unit is 100 logical units.
//
//   y=1   1   3   9
//   y=0   1   3   9
//        x=0 x=1 x=2
struct MapFixture : testing::SmallGridDrawing {
    MapFixture() : SmallGridDrawing(3, 2, {1, 1, 3, 3, 9, 9}, 2.0f, 6.0f) {}
};

TEST(DrawColorMap, CellsInTheirClassColorAndCellsBelowTheFirstValueLeftOut) {
    MapFixture f;
    drawColorMap(f.canvas, f.state, f.layout, f.fonts);
    const std::vector<RecordedCall> polygons = f.canvas.callsOf(CanvasOp::Polygon);
    // Cell (1, 1) has mean 2, on the first value: class 1. Cell (2, 1) has
    // mean 6, on the last value: it stays in class 1.
    ASSERT_EQ(polygons.size(), 2u);
    const std::vector<Point> first = {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}};
    const std::vector<Point> second = {{200, 100}, {300, 100}, {300, 200}, {200, 200}, {200, 100}};
    EXPECT_EQ(polygons[0].points, first);
    EXPECT_EQ(polygons[1].points, second);
    for (const RecordedCall& p : polygons) {
        EXPECT_EQ(p.state.pen, (Pen{PenStyle::Solid, classColors[1]}));
        EXPECT_EQ(p.state.brush, (Brush{false, classColors[1]}));
    }
    // Pen and brush are put back after each cell; the legend follows.
    EXPECT_EQ(f.canvas.state().pen, Pen{});
    EXPECT_EQ(f.canvas.callsOf(CanvasOp::Rectangle).size(), 2u);
}

TEST(DrawColorMap, CellsAreVisitedFromTheTopRowDown) {
    MapFixture f;
    // 2 x 3 nodes: two cells stacked; both above the last value.
    f.state.nx = 2;
    f.state.ny = 3;
    f.state.gridX = {0, 0, 1};
    f.state.gridY = {0, 0, 0.5f, 1};
    f.state.gridC = {0, 7, 8, 9, 7, 8, 9};
    drawColorMap(f.canvas, f.state, f.layout, f.fonts);
    const std::vector<RecordedCall> polygons = f.canvas.callsOf(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].points[0], (Point{100, 150}));
    EXPECT_EQ(polygons[1].points[0], (Point{100, 100}));
    EXPECT_EQ(polygons[0].state.brush.color, classColors[2]);
}

TEST(DrawColorMap, TwentyValuesPaintTheTopClassInTheLastColor) {
    MapFixture f;
    f.state.contourCount = 20;
    for (int k = 0; k < 20; ++k) {
        f.state.contourValues[static_cast<std::size_t>(k)] = 0.1f * static_cast<float>(k);
    }
    drawColorMap(f.canvas, f.state, f.layout, f.fonts);
    const std::vector<RecordedCall> polygons = f.canvas.callsOf(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    for (const RecordedCall& p : polygons) {
        EXPECT_EQ(p.state.brush.color, rgb(0, 0, 0));
    }
}

TEST(DrawColorMap, CountsBeyondTheStoredValuesStayInStorage) {
    for (const int count : {-1, 0, 21, 1000}) {
        MapFixture f;
        f.state.contourCount = count;
        drawColorMap(f.canvas, f.state, f.layout, f.fonts);
        // With more values than stored, the 20 stored ones are used (all but
        // the first two are 0, so both cells lie above the last: class 20).
        const std::size_t expectedPolygons = count > 0 ? 2 : 0;
        EXPECT_EQ(f.canvas.callsOf(CanvasOp::Polygon).size(), expectedPolygons) << count;
    }
}

} // namespace
} // namespace wysk
