/*
 * Checks the filled color bands between contour values, from a single cell up to a whole drawing.
 * The cell tests pass corner values through bandPolygon and compare the points it returns, their
 * order and repeats included. The drawing tests run drawColorContour on a small grid with a
 * recording canvas and read back polygons, colors, and the pen and brush left selected. The last
 * test sets the band polygons against the lines of ContourTracer, so that fills and lines have to
 * agree on where a value lies.
 */
#include "frontend/plot/color_contour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/band_polygon.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/contour_tracer.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"
#include "plot_fixtures.h"

namespace wysk {
namespace {

using testing::XY;

// The unit cell with corner values V0 (0, 0), V1 (1, 0), V2 (1, 1), V3 (0, 1).
CellCorners unitCell(float v0, float v1, float v2, float v3) {
    // The corners run round the cell, so each one shares an edge with the next and the last with
    // the first.
    return {{0, 1, 1, 0}, {0, 0, 1, 1}, {v0, v1, v2, v3}};
}

// Turns bandPolygon's output arrays into a list that can be compared. Only the first n entries are
// read; n is 0 when the cell has no part in the band.
std::vector<XY> polygonOf(const CellCorners& cell, float lo, float hi) {
    float x[kMaxBandPoints];
    float y[kMaxBandPoints];
    const int n = bandPolygon(cell, lo, hi, x, y);
    std::vector<XY> out;
    for (int k = 0; k < n; ++k) {
        out.push_back({x[k], y[k]});
    }
    return out;
}

struct BandCase {
    const char* name;
    CellCorners cell;
    float lo;
    float hi;
    std::vector<XY> expected;
};

TEST(BandPolygon, CornersAndCrossingsOfOneCell) {
    // Crossings are linear along an edge: from 0 to 2 the value 1 lies at 0.5, and in the saddle
    // the value 3 lies halfway between 1 and 5. A corner that equals a threshold can appear more
    // than once, and these repeats belong to the expected result.
    const BandCase cases[] = {
        {"inside one band: the full quadrilateral",
         unitCell(2, 2, 3, 3),
         1,
         5,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"cut by one threshold: the corners above it and two crossings",
         unitCell(0, 2, 2, 0),
         1,
         5,
         {{0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}}},
        {"level edge on lo: its start corner and a point at 0.9999",
         unitCell(1, 1, 3, 3),
         1,
         5,
         {{0, 0}, {0.9999f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"corner on hi (the last band closed at cMax) comes back as a crossing",
         unitCell(1, 3, 3, 1),
         2,
         3,
         {{0.5f, 0}, {1, 0}, {1, 0.9999f}, {1, 1}, {0.5f, 1}}},
        {"saddle with corners on lo",
         unitCell(1, 5, 1, 5),
         1,
         3,
         {{0, 0},
          {0, 0},
          {0.5f, 0},
          {1, 0.5f},
          {1, 1},
          {1, 1},
          {1, 1},
          {0.5f, 1},
          {0, 0.5f},
          {0, 0}}},
        {"entirely below the band", unitCell(0, 0.5f, 0.5f, 0), 1, 5, {}},
    };
    for (const BandCase& c : cases) {
        EXPECT_EQ(polygonOf(c.cell, c.lo, c.hi), c.expected) << c.name;
    }
}

TEST(BandPolygon, NeverMoreThanTwelvePoints) {
    // Every combination of corner values below, on, between, on and above the
    // two thresholds.
    const float levels[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    // Keeps the largest count seen, to show that the sweep comes near the limit.
    std::size_t most = 0;
    for (const float a : levels) {
        for (const float b : levels) {
            for (const float c : levels) {
                for (const float d : levels) {
                    const std::size_t n = polygonOf(unitCell(a, b, c, d), 1.0f, 3.0f).size();
                    // The arrays in polygonOf hold exactly this many points, so a longer polygon
                    // would be written past their end.
                    ASSERT_LE(n, static_cast<std::size_t>(kMaxBandPoints));
                    most = std::max(most, n);
                }
            }
        }
    }
    // The saddle with two opposite corners on lo and the others above hi, here 1, 4, 1, 4, already
    // gives ten points.
    EXPECT_GE(most, 10u);
}

// 2 x 2 nodes on the window 0..1 x 0..1, frame (100, 100) - (200, 200).
//
//   y=1   2   4
//   y=0   0   2
struct ContourFixture : testing::SmallGridDrawing {
    // The contour values 1 and 3 make two bands, 1 to 3 and 3 to cMax = 4. The part below 1 stays
    // unpainted.
    ContourFixture() : SmallGridDrawing(2, 2, {0, 2, 2, 4}, 1.0f, 3.0f) {
        state.cMin = 0.0f;
        state.cMax = 4.0f;
    }
};

TEST(DrawColorContour, BandsOneAfterAnotherTheLastClosedAtTheMaximum) {
    ContourFixture f;
    drawColorContour(f.canvas, f.state, f.layout, f.fonts);
    const std::vector<RecordedCall> polygons = f.canvas.callsOf(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    // Along y = 0 the values go from 0 to 2, so 1 is met halfway, at 150. Along x = 1 they go from
    // 2 to 4, so 3 is met at (200, 150). The two corners worth 2 lie inside the band and are kept.
    const std::vector<Point> band0 = {{150, 100}, {200, 100}, {200, 150},
                                      {150, 200}, {100, 200}, {100, 150}};
    // The corner worth 4 equals the upper end of the band. It is met as a crossing at the end of
    // one edge and again at the start of the next, hence the repeated point.
    const std::vector<Point> band1 = {{200, 150}, {200, 200}, {200, 200}, {150, 200}};
    EXPECT_EQ(polygons[0].points, band0);
    // Band k takes color k + 1. The outline has the color of the fill.
    EXPECT_EQ(polygons[0].state.brush, (Brush{false, classColors[1]}));
    EXPECT_EQ(polygons[0].state.pen, (Pen{PenStyle::Solid, classColors[1]}));
    EXPECT_EQ(polygons[1].points, band1);
    EXPECT_EQ(polygons[1].state.brush.color, classColors[2]);
    EXPECT_EQ(f.canvas.state().brush, Brush{});
    // The legend follows the bands.
    EXPECT_EQ(f.canvas.callsOf(CanvasOp::Rectangle).size(), 2u);
    EXPECT_EQ(f.canvas.calls().back().op, CanvasOp::Text);
}

TEST(DrawColorContour, EachFillPutsBackThePenAndBrushSelectedBefore) {
    ContourFixture f;
    // Both differ from what the fills select, so a pen or brush that is not put back shows up
    // below.
    const Pen pen{PenStyle::Dotted, rgb(10, 20, 30)};
    const Brush brush{true, rgb(40, 50, 60)};
    f.canvas.setPen(pen);
    f.canvas.setBrush(brush);
    drawColorContour(f.canvas, f.state, f.layout, f.fonts);
    EXPECT_EQ(f.canvas.state().pen, pen);
    EXPECT_EQ(f.canvas.state().brush, brush);
    ASSERT_FALSE(f.canvas.callsOf(CanvasOp::Polygon).empty());
    EXPECT_EQ(f.canvas.callsOf(CanvasOp::Polygon)[0].state.pen,
              (Pen{PenStyle::Solid, classColors[1]}));
}

TEST(DrawColorContour, FillsAreMappedFromTheViewWindowOrigin) {
    ContourFixture f;
    f.state.viewXMin = -0.5f;
    f.state.viewYMin = 0.25f;
    drawColorContour(f.canvas, f.state, f.layout, f.fonts);
    const std::vector<RecordedCall> polygons = f.canvas.callsOf(CanvasOp::Polygon);
    ASSERT_FALSE(polygons.empty());
    // The first point is (0.5, 0) in world units. At 100 units per world unit, x becomes 100 +
    // (0.5 + 0.5) * 100 = 200 and y becomes 100 + (0 - 0.25) * 100 = 75, which lies outside the
    // frame and is not clamped to it.
    EXPECT_EQ(polygons[0].points[0], (Point{200, 75}));
}

TEST(DrawColorContour, CellsBelowTheFirstValueAndEmptyCountsPaintNothing) {
    struct Case {
        int count;
        float first;
        std::size_t polygons;
    };
    // The first case starts its bands at 5, above the largest node value 4. The others have no
    // bands at all, and a negative count has to act like zero.
    for (const Case c : {Case{2, 5.0f, 0}, Case{0, 1.0f, 0}, Case{-4, 1.0f, 0}}) {
        ContourFixture f;
        f.state.contourCount = c.count;
        f.state.contourValues[0] = c.first;
        // Keeps the values ascending when the first one is 5.
        f.state.contourValues[1] = 6.0f;
        drawColorContour(f.canvas, f.state, f.layout, f.fonts);
        EXPECT_EQ(f.canvas.callsOf(CanvasOp::Polygon).size(), c.polygons) << c.count;
    }
}

TEST(DrawColorContour, TwentyBandsPaintTheTopBandInTheLastColor) {
    ContourFixture f;
    f.state.contourCount = 20;
    for (int k = 0; k < 20; ++k) {
        // The values run from 0.1 to 3.9, so the last band, 3.9 to cMax = 4, still has a small
        // piece at the corner worth 4.
        f.state.contourValues[static_cast<std::size_t>(k)] = 0.1f + 0.2f * static_cast<float>(k);
    }
    drawColorContour(f.canvas, f.state, f.layout, f.fonts);
    const std::vector<RecordedCall> polygons = f.canvas.callsOf(CanvasOp::Polygon);
    ASSERT_FALSE(polygons.empty());
    // Bands are painted from the lowest up, so the last polygon belongs to the top band.
    EXPECT_EQ(polygons.back().state.brush.color, rgb(0, 0, 0));
}

// Band boundaries follow the contour lines: on a 3 x 3 grid every crossing
// point of a band polygon is a point of the traced line of its threshold,
// and every traced point on a cell edge is a crossing of the bands on both
// sides of its value.
TEST(DrawColorContour, BandBoundariesLieOnTheTracedContourLines) {
    // Node (i, j) at x = i - 1, y = j - 1; values x-major.
    const std::vector<float> x = {0, 0, 1, 2};
    // Entry 0 of all three arrays is padding, as nodes count from 1. Node (i, j) has its value at
    // (i - 1) * 3 + j, so node (2, 3) is entry 6, worth 2.2.
    const std::vector<float> y = {0, 0, 1, 2};
    const std::vector<float> c = {0, 0.3f, 1.7f, 3.1f, 1.1f, 2.9f, 2.2f, 0.6f, 3.7f, 1.4f};
    const ContourGrid grid{x.data(), y.data(), c.data(), 3, 3};
    // None of the levels equals a node value, so a traced line never runs through a node.
    const std::vector<float> levels = {0.8f, 1.6f, 2.4f, 3.2f};
    const float cMax = 3.7f;

    // Collects the points of all pieces of a line in one list. Where a piece starts or ends does
    // not matter here, just whether a point is on the line.
    struct Recorder final : ContourPieceSink {
        void piece(const float* px, const float* py, int count) override {
            for (int k = 0; k < count; ++k) {
                points.push_back({px[k], py[k]});
            }
        }
        std::vector<XY> points;
    };
    std::vector<std::vector<XY>> traced;
    ContourTracer tracer(grid);
    for (const float v : levels) {
        Recorder r;
        tracer.traceLevel(v, r);
        // An empty line would leave the second half of the test with nothing to compare.
        ASSERT_FALSE(r.points.empty()) << v;
        traced.push_back(r.points);
    }
    const auto near = [](const XY& a, const XY& b) {
        // The two calculations may round differently, so points count as equal within 1e-5, far
        // less than the cell size of 1.
        return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f;
    };
    const auto contains = [&](const std::vector<XY>& set, const XY& p) {
        return std::any_of(set.begin(), set.end(), [&](const XY& q) { return near(p, q); });
    };

    // Crossings of each level found by the band polygons (level index).
    std::vector<std::vector<XY>> bandCrossings(levels.size());
    for (std::size_t b = 0; b < levels.size(); ++b) {
        const float lo = levels[b];
        // The last band has no next level and is closed at cMax, as in the drawing.
        const float hi = b + 1 < levels.size() ? levels[b + 1] : cMax;
        for (int i = 1; i <= 2; ++i) {
            for (int j = 1; j <= 2; ++j) {
                // For i = 1 and j = 1 the corners are worth 0.3, 1.1, 2.9 and 1.7. On the edge
                // from 0.3 to 1.1 the level 0.8 lies at 0.5 / 0.8 = 0.625, so both calculations
                // should give the point (0.625, 0).
                const CellCorners cell{
                    {x[i], x[i + 1], x[i + 1], x[i]},
                    {y[j], y[j], y[j + 1], y[j + 1]},
                    {c[(i - 1) * 3 + j], c[i * 3 + j], c[i * 3 + j + 1], c[(i - 1) * 3 + j + 1]}};
                for (const XY& p : polygonOf(cell, lo, hi)) {
                    bool corner = false;
                    for (int k = 0; k < 4; ++k) {
                        // Cell corners inside a band are not crossings and lie on no contour line.
                        // The node worth 3.7 equals cMax and is passed over in the same way.
                        corner = corner || (p == XY{cell.x[k], cell.y[k]});
                    }
                    if (corner) {
                        continue;
                    }
                    const bool onLo = contains(traced[b], p);
                    // The upper end of the last band is cMax, which has no traced line, so its
                    // crossings can match lo alone.
                    const bool onHi = b + 1 < levels.size() && contains(traced[b + 1], p);
                    EXPECT_TRUE(onLo || onHi) << "band " << b << " point " << p.x << ", " << p.y;
                    bandCrossings[onLo ? b : b + 1].push_back(p);
                }
            }
        }
    }
    // The other direction: a traced point that no band polygon has would mean a line without a
    // color boundary under it.
    for (std::size_t k = 0; k < levels.size(); ++k) {
        for (const XY& p : traced[k]) {
            const bool onCellEdge =
                p.x == 0 || p.x == 1 || p.x == 2 || p.y == 0 || p.y == 1 || p.y == 2;
            // Band polygons have their crossings on cell edges, so a traced point inside a cell
            // has no counterpart and is left out.
            if (onCellEdge) {
                EXPECT_TRUE(contains(bandCrossings[k], p))
                    << "level " << levels[k] << " point " << p.x << ", " << p.y;
            }
        }
    }
}

} // namespace
} // namespace wysk
