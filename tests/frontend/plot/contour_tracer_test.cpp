#include "frontend/plot/contour_tracer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"
#include "plot_fixtures.h"

namespace wysk {
namespace {

using testing::XY;
using Piece = std::vector<XY>;

class PieceRecorder final : public ContourPieceSink {
public:
    void piece(const float* x, const float* y, int count) override {
        Piece p;
        for (int k = 0; k < count; ++k) {
            p.push_back({x[k], y[k]});
        }
        pieces.push_back(p);
    }
    std::vector<Piece> pieces;
};

// A grid written as it looks on the map: rows from the top (largest y) down,
// node columns from left to right. Node (i, j) sits at x = i - 1, y = j - 1.
struct TestGrid {
    TestGrid(int nx, int ny, std::vector<std::vector<float>> rowsTopDown)
        : nx(nx), ny(ny), x(nx + 1), y(ny + 1), c(nx * ny + 1) {
        for (int i = 1; i <= nx; ++i) {
            x[i] = static_cast<float>(i - 1);
        }
        for (int j = 1; j <= ny; ++j) {
            y[j] = static_cast<float>(j - 1);
        }
        for (int j = 1; j <= ny; ++j) {
            for (int i = 1; i <= nx; ++i) {
                c[(i - 1) * ny + j] = rowsTopDown[ny - j][i - 1];
            }
        }
    }
    ContourGrid grid() const { return {x.data(), y.data(), c.data(), nx, ny}; }

    int nx;
    int ny;
    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> c;
};

std::vector<Piece> traceOne(const TestGrid& g, float v) {
    ContourTracer tracer(g.grid());
    PieceRecorder recorder;
    tracer.traceLevel(v, recorder);
    return recorder.pieces;
}

struct TraceCase {
    const char* name;
    TestGrid grid;
    float level;
    std::vector<Piece> expected;
};

void PrintTo(const TraceCase& c, std::ostream* os) {
    *os << c.name;
}

class ContourTraceCases : public ::testing::TestWithParam<TraceCase> {};

TEST_P(ContourTraceCases, PiecesAndPointsAsWalked) {
    const TraceCase& tc = GetParam();
    EXPECT_EQ(traceOne(tc.grid, tc.level), tc.expected) << tc.name;
}

INSTANTIATE_TEST_SUITE_P(
    SmallGrids, ContourTraceCases,
    ::testing::Values(
        // Only the lower triangle is crossed; in the first strip its walk
        // starts on the left side and leaves through the bottom.
        TraceCase{"corner cut",
                  TestGrid(2, 2,
                           {{1, 2}, //
                            {0, 1}}),
                  0.5f,
                  {{{0.0f, 0.5f}, {0.5f, 0.0f}}}},
        // A 2 x 2 grid has max(nx, ny) = 2: the piece is handed on after its
        // first triangle, so a horizontal line comes out as two pieces of two
        // points. The right triangle is walked first (third sweep) and its
        // piece, running leftwards, is turned round.
        TraceCase{"two triangles",
                  TestGrid(2, 2,
                           {{2, 2}, //
                            {0, 0}}),
                  1.0f,
                  {{{0.5f, 0.5f}, {1.0f, 0.5f}}, {{0.0f, 0.5f}, {0.5f, 0.5f}}}},
        // The value sits on one corner with the other two values on both
        // sides: the piece starts at the corner. The upper triangle only
        // touches the value at that corner and draws nothing.
        TraceCase{"through a corner",
                  TestGrid(2, 2,
                           {{1, 2}, //
                            {0, 2}}),
                  1.0f,
                  {{{0.0f, 1.0f}, {0.5f, 0.0f}}}},
        // A maximum reached at one node: its triangles are marked, every start
        // there is abandoned.
        TraceCase{"single-node maximum",
                  TestGrid(3, 3,
                           {{0, 0, 0}, //
                            {0, 1, 0},
                            {0, 0, 0}}),
                  1.0f,
                  {}},
        // The lower triangle lies flat on the value: its outline is a piece
        // of four points (more than max(nx, ny) + 1 = 3 buffer entries). The
        // upper triangle has its diagonal on the value.
        TraceCase{"flat triangle",
                  TestGrid(2, 2,
                           {{1, 2}, //
                            {1, 1}}),
                  1.0f,
                  {{{0.0f, 1.0f}, {1.0f, 0.0f}},
                   {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}}}},
        // A peak at the centre of a 3 x 3 grid: the first sweep starts in the
        // lower triangle of the bottom row of strip 2; pieces are cut at
        // three points and each cut starts afresh in the next triangle.
        TraceCase{"peak cut into pieces",
                  TestGrid(3, 3,
                           {{0, 0, 0}, //
                            {0, 2, 0},
                            {0, 0, 0}}),
                  1.0f,
                  {{{0.5f, 1.0f}, {1.0f, 0.5f}, {1.5f, 0.5f}},
                   {{0.5f, 1.0f}, {0.5f, 1.5f}, {1.0f, 1.5f}},
                   {{1.0f, 1.5f}, {1.5f, 1.0f}},
                   {{1.5f, 1.0f}, {1.5f, 0.5f}}}},
        // A closed line around an interior peak away from every swept side is
        // found by the fourth sweep from its lowest triangle and ends on the
        // crossing it started from.
        TraceCase{"closed line",
                  TestGrid(4, 7,
                           {{0, 0, 0, 0}, //
                            {0, 0, 0, 0},
                            {0, 0, 0, 0},
                            {0, 2, 0, 0},
                            {0, 0, 0, 0},
                            {0, 0, 0, 0},
                            {0, 0, 0, 0}}),
                  1.0f,
                  {{{0.5f, 3.0f},
                    {1.0f, 2.5f},
                    {1.5f, 2.5f},
                    {1.5f, 3.0f},
                    {1.0f, 3.5f},
                    {0.5f, 3.5f},
                    {0.5f, 3.0f}}}},
        // An open line crossing the bottom side in strip 2 is walked from
        // that crossing upwards (first sweep).
        TraceCase{"open line from the bottom side",
                  TestGrid(3, 2,
                           {{0, 1, 3}, //
                            {0, 1, 3}}),
                  2.0f,
                  {{{1.5f, 0.0f}, {1.5f, 0.5f}, {1.5f, 1.0f}}}},
        // Entered through the edge opposite a corner on the value, the piece
        // ends at that corner; the starts at the corner from below are
        // abandoned because both other values lie under it.
        TraceCase{"ends at a corner on the value",
                  TestGrid(2, 3,
                           {{2, 3}, //
                            {1, 0},
                            {0, 0}}),
                  1.0f,
                  {{{0.0f, 1.0f}, {0.5f, 1.5f}, {1.0f, 1.0f + 1.0f / 3.0f}}}},
        // Values outside the grid's range draw nothing.
        TraceCase{"above the maximum",
                  TestGrid(2, 2,
                           {{1, 2}, //
                            {0, 1}}),
                  2.5f,
                  {}},
        TraceCase{"below the minimum",
                  TestGrid(2, 2,
                           {{1, 2}, //
                            {0, 1}}),
                  -0.5f,
                  {}}),
    [](const ::testing::TestParamInfo<TraceCase>& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST(ContourTracer, GridWithoutRangeHasNoLines) {
    const TestGrid flat(2, 2, {{3, 3}, {3, 3}});
    ContourTracer tracer(flat.grid());
    EXPECT_FALSE(tracer.hasLines());
    PieceRecorder recorder;
    tracer.traceLevel(3.0f, recorder);
    EXPECT_TRUE(recorder.pieces.empty());
}

TEST(ContourTracer, PieceCapacityHoldsAFlatOutlineOnTheSmallestGrid) {
    EXPECT_EQ(ContourTracer(TestGrid(2, 2, {{1, 2}, {1, 1}}).grid()).pieceCapacity(), 5);
    EXPECT_EQ(ContourTracer(
                  TestGrid(4, 7, std::vector<std::vector<float>>(7, std::vector<float>{0, 1, 2, 3}))
                      .grid())
                  .pieceCapacity(),
              7);
}

// The reference: each triangle that a value strictly crosses holds exactly
// one segment of the line, between its two edge crossings.
struct Crossing {
    XY a;
    XY b;
};

std::vector<Crossing> expectedSegments(const TestGrid& g, float v) {
    std::vector<Crossing> out;
    const auto at = [&](int i, int j) {
        return std::pair<XY, float>{{g.x[i], g.y[j]}, g.c[(i - 1) * g.ny + j]};
    };
    for (int i = 1; i < g.nx; ++i) {
        for (int j = 1; j < g.ny; ++j) {
            const std::pair<XY, float> tri[2][3] = {{at(i, j), at(i + 1, j), at(i, j + 1)},
                                                    {at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)}};
            for (const auto& t : tri) {
                std::vector<XY> cut;
                for (const auto& [a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 2}}) {
                    const float fa = t[a].second;
                    const float fb = t[b].second;
                    if ((fa < v && v < fb) || (fb < v && v < fa)) {
                        const float r = (v - fa) / (fb - fa);
                        cut.push_back({t[a].first.x + r * (t[b].first.x - t[a].first.x),
                                       t[a].first.y + r * (t[b].first.y - t[a].first.y)});
                    }
                }
                if (cut.size() == 2) {
                    out.push_back({cut[0], cut[1]});
                }
            }
        }
    }
    return out;
}

bool near(const XY& p, const XY& q) {
    return std::fabs(p.x - q.x) < 1e-5f && std::fabs(p.y - q.y) < 1e-5f;
}

TEST(ContourTracer, EveryCrossedTriangleGivesItsSegmentOnce) {
    // A smooth hill with a saddle, sampled on 7 x 5 nodes; no node lies on a
    // level, so every marked triangle is crossed on two edges.
    std::vector<std::vector<float>> rows(5, std::vector<float>(7));
    for (int r = 0; r < 5; ++r) {
        for (int col = 0; col < 7; ++col) {
            const float x = static_cast<float>(col);
            const float y = static_cast<float>(4 - r);
            rows[r][col] = std::sin(0.9f * x) * std::cos(0.7f * y) + 0.05f * x + 0.013f;
        }
    }
    const TestGrid g(7, 5, rows);
    for (const float v : {-0.61f, -0.23f, 0.11f, 0.37f, 0.74f}) {
        ContourTracer tracer(g.grid());
        PieceRecorder recorder;
        tracer.traceLevel(v, recorder);
        std::vector<Crossing> expected = expectedSegments(g, v);
        std::size_t drawn = 0;
        for (const Piece& piece : recorder.pieces) {
            ASSERT_GE(piece.size(), 2u);
            ASSERT_LE(piece.size(), 7u);
            EXPECT_LE(piece.front().x, piece.back().x);
            for (std::size_t k = 1; k < piece.size(); ++k) {
                ++drawn;
                const auto found =
                    std::find_if(expected.begin(), expected.end(), [&](const Crossing& c) {
                        return (near(c.a, piece[k - 1]) && near(c.b, piece[k])) ||
                               (near(c.b, piece[k - 1]) && near(c.a, piece[k]));
                    });
                ASSERT_NE(found, expected.end()) << "level " << v << " segment " << k;
                expected.erase(found);
            }
        }
        EXPECT_TRUE(expected.empty()) << "level " << v << ": " << expected.size() << " missing";
        EXPECT_GT(drawn, 0u);
    }
}

TEST(ContourTracer, LevelsOnGridValuesKeepEveryCrossedTriangle) {
    // Small grids of whole numbers put the levels on nodes, edges and whole
    // triangles. Corners on a level may end or drop pieces, but a triangle
    // that the level crosses between its corners is always drawn, and no
    // piece outgrows the buffers.
    std::minstd_rand random(20261222);
    for (int trial = 0; trial < 300; ++trial) {
        const int nx = 2 + static_cast<int>(random() % 4);
        const int ny = 2 + static_cast<int>(random() % 4);
        std::vector<std::vector<float>> rows(static_cast<std::size_t>(ny),
                                             std::vector<float>(static_cast<std::size_t>(nx)));
        for (auto& row : rows) {
            for (float& value : row) {
                value = static_cast<float>(random() % 4);
            }
        }
        const TestGrid g(nx, ny, rows);
        ContourTracer tracer(g.grid());
        for (const float v : {1.0f, 1.5f, 2.0f}) {
            PieceRecorder recorder;
            tracer.traceLevel(v, recorder);
            std::vector<Crossing> expected = expectedSegments(g, v);
            for (const Piece& piece : recorder.pieces) {
                ASSERT_GE(piece.size(), 2u) << "trial " << trial;
                ASSERT_LE(static_cast<int>(piece.size()), tracer.pieceCapacity());
                for (std::size_t k = 1; k < piece.size(); ++k) {
                    const auto found =
                        std::find_if(expected.begin(), expected.end(), [&](const Crossing& c) {
                            return (near(c.a, piece[k - 1]) && near(c.b, piece[k])) ||
                                   (near(c.b, piece[k - 1]) && near(c.a, piece[k]));
                        });
                    if (found != expected.end()) {
                        expected.erase(found);
                    }
                }
            }
            EXPECT_TRUE(expected.empty())
                << "trial " << trial << " level " << v << ": " << expected.size() << " missing";
        }
    }
}

// drawContours on a recording canvas: a window of 0..1 x 0..1 mapped onto a
// 100 x 100 frame.
struct DrawFixture : testing::SmallGridDrawing {
    // C(1,1)=0 C(1,2)=1 C(2,1)=1 C(2,2)=2
    DrawFixture() : SmallGridDrawing(2, 2, {0, 1, 1, 2}, 0.5f, 1.5f) {
        state.labelDistance = 1000.0f; // no piece is long enough for a label
    }
};

TEST(DrawContours, DrawsEveryValueAsPenMovesOnTheFrame) {
    DrawFixture f;
    drawContours(f.canvas, f.state, f.layout, f.fonts);
    const std::vector<Segment> expected = {{{100, 150}, {150, 100}}, {{150, 200}, {200, 150}}};
    EXPECT_EQ(f.canvas.segments(), expected);
    EXPECT_TRUE(f.canvas.texts().empty());
    EXPECT_EQ(f.canvas.callsOf(CanvasOp::MoveTo).size(), 2u);
}

TEST(DrawContours, CountsAndFrequenciesOutsideTheirRangeStayInStorage) {
    struct Case {
        int count;
        int frequency;
        std::size_t segments;
    };
    for (const Case c : {Case{25, 2, 2}, Case{-3, 2, 0}, Case{2, 0, 2}, Case{2, -1, 2}}) {
        DrawFixture f;
        f.state.contourCount = c.count;
        f.state.contourFrequency = c.frequency;
        drawContours(f.canvas, f.state, f.layout, f.fonts);
        EXPECT_EQ(f.canvas.segments().size(), c.segments)
            << "count " << c.count << " frequency " << c.frequency;
    }
}

// Counts the text measurements and remembers the fonts they were made in.
class MeasuringCanvas final : public RecordingCanvas {
public:
    Size textExtent(const std::string& text) override {
        measuredIn.push_back(state().font);
        return RecordingCanvas::textExtent(text);
    }
    std::vector<FontSpec> measuredIn;
};

TEST(DrawContours, MeasuresTheLabelOfEveryValueEvenWithoutLine) {
    DrawFixture f;
    MeasuringCanvas canvas;
    f.state.contourValues[1] = 5.0f; // above the grid maximum: no line
    f.fonts.contourFont.escapement = 450;
    drawContours(canvas, f.state, f.layout, f.fonts);
    EXPECT_EQ(canvas.segments().size(), 1u);
    ASSERT_EQ(canvas.measuredIn.size(), 2u);
    // Measured in the contour font re-created unturned; the font selected
    // before is selected back.
    for (const FontSpec& font : canvas.measuredIn) {
        EXPECT_EQ(font.height, 11);
        EXPECT_EQ(font.escapement, 0);
    }
    EXPECT_EQ(canvas.state().font, FontSpec{});
}

TEST(DrawContours, EveryFrequencyThValueIsLabelled) {
    struct Case {
        int frequency;
        const char* glyphs;
    };
    // Each piece is longer than a label (0.54 world units with the 11-unit
    // contour font at 100 units per world unit); the value 1 lies on the
    // diagonal, which both triangles give as a piece of its own.
    for (const Case c :
         {Case{1, "0.50001.00001.00001.5000"}, Case{2, "0.50001.5000"}, Case{3, "0.5000"}}) {
        DrawFixture f;
        f.state.contourCount = 3;
        f.state.contourValues[1] = 1.0f;
        f.state.contourValues[2] = 1.5f;
        f.state.labelDistance = 0.0f;
        f.state.contourFrequency = c.frequency;
        drawContours(f.canvas, f.state, f.layout, f.fonts);
        std::string glyphs;
        for (const std::string& t : f.canvas.texts()) {
            glyphs += t;
        }
        EXPECT_EQ(glyphs, c.glyphs) << "frequency " << c.frequency;
    }
}

TEST(DrawContours, GridWithoutRangeDrawsNothing) {
    DrawFixture f;
    f.state.gridC = {0, 1, 1, 1, 1};
    drawContours(f.canvas, f.state, f.layout, f.fonts);
    EXPECT_TRUE(f.canvas.calls().empty());
}

} // namespace
} // namespace wysk
