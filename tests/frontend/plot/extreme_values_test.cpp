/*
 * Checks that node values, windows and view origins near the ends of the float range still give
 * coordinates an int can hold. Two tests probe the mapping, first on plain numbers and then from a
 * grid point through a laid-out view. The extreme projects sit in one shared table, and drawCase
 * takes an entry through set-up, layout and drawing onto the canvas it is given. The recording
 * canvas shows which coordinates were asked for, the Qt canvas that they can be painted.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/logical_coordinate.h"
#include "frontend/plot/qt_canvas.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_draw.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"
#include "plot_fixtures.h"

namespace wysk {
namespace {

// Just below the largest float, about 3.4028e38: the value is finite, but kHuge - (-kHuge), about
// 6.8e38, becomes infinity in float arithmetic.
constexpr float kHuge = 3.4e38f;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SaturatedLogical, TruncatesTowardZeroWithinTheLimit) {
    struct Case {
        double value;
        int expected;
    };
    // 3e9 does not fit in an int, and converting such a double is undefined, so the clamp has to
    // come before the conversion. Within the limit the fraction is dropped: -917.9 gives -917,
    // where rounding down would give -918. NaN compares false with any bound, so it needs an
    // answer of its own, 0.
    const Case cases[] = {
        {0.0, 0},
        {917.9, 917},
        {-917.9, -917},
        {kLogicalLimit - 0.5, kLogicalLimit - 1},
        {kLogicalLimit + 0.5, kLogicalLimit},
        {-kLogicalLimit - 0.5, -kLogicalLimit},
        {3e9, kLogicalLimit},
        {-1e300, -kLogicalLimit},
        {kInf, kLogicalLimit},
        {-kInf, -kLogicalLimit},
        {kNaN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturatedLogical(c.value), c.expected) << c.value;
    }
}

TEST(SaturatedLogical, PointsFarOutsideTheWindowMapToTheLimit) {
    ProjectState state = testing::stateWithGrid(3, 3, 0, 20, 0, 10, {0, 1, 0, 1, 2, 1, 0, 1, 0});
    ViewLayout layout;
    ViewFonts fonts;
    initializeView(state, {850, 1100}, layout, fonts);
    layOutDrawing(layout, state);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x;
        float y;
        Point expected;
    };
    // The axes saturate separately: a huge or NaN x leaves y = 0 at the frame's top. Logical y
    // grows with grid y here, so -kHuge goes to -kLogicalLimit.
    const Case cases[] = {
        {0.0f, 0.0f, {layout.plotFrame.left, layout.plotFrame.top}},
        {kHuge, -kHuge, {kLogicalLimit, -kLogicalLimit}},
        {-kHuge, kHuge, {-kLogicalLimit, kLogicalLimit}},
        {1e30f, 0.0f, {kLogicalLimit, layout.plotFrame.top}},
        {nan, 0.0f, {0, layout.plotFrame.top}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gridToLogical(layout, state, c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
}

// Projects holding values at the ends of the float range, or windows far
// from the grid, in each display mode that maps them.
struct ExtremeCase {
    std::string name;
    // A factory and not a stored state, so that each drawing starts from a fresh project; the Qt
    // test draws a case twice.
    std::function<ProjectState()> make;
};

ProjectState withMode(ProjectState state, int mode) {
    state.displayMode = mode;
    return state;
}

// The span from the lowest to the highest node is about 6.8e38, so a value range taken in float
// would be infinite.
ProjectState extremeGrid(int mode) {
    return withMode(testing::stateWithGrid(3, 3, 0, 20, 0, 10,
                                           {-kHuge, 10, kHuge, 10, kHuge, 10, -kHuge, 10, 0}),
                    mode);
}

// calculated needs at least as many elements as observed, whose size alone sets the count and the
// loop. The count is stored before resizeMeasured so that the arrays have room for the writes that
// follow.
ProjectState extremeComparison(const std::vector<float>& observed,
                               const std::vector<float>& calculated) {
    ProjectState state = extremeGrid(kDisplayComparison);
    state.measuredCount = static_cast<int>(observed.size());
    state.resizeMeasured();
    for (std::size_t i = 0; i < observed.size(); ++i) {
        state.measuredC[i] = observed[i];
        state.calculatedC[i] = calculated[i];
    }
    return state;
}

// Node values stay between 0 and 100; only the view's origin is extreme. Seen from (-kHuge, kHuge)
// the grid lies far to the right and far above, so its points map to (kLogicalLimit,
// -kLogicalLimit).
ProjectState viewFarFromGrid(int mode) {
    ProjectState state = withMode(
        testing::stateWithGrid(3, 3, 0, 20, 0, 10, {0, 10, 0, 10, 100, 10, 0, 10, 0}), mode);
    state.viewXMin = -kHuge;
    state.viewYMin = kHuge;
    return state;
}

// Here the grid's own extent is extreme: a width and height of about 6.8e38 overflow a float,
// while the node values stay ordinary.
ProjectState windowAtTheFloatRange(int mode) {
    return withMode(testing::stateWithGrid(3, 3, -kHuge, kHuge, -kHuge, kHuge,
                                           {0, 10, 0, 10, 100, 10, 0, 10, 0}),
                    mode);
}

// The order matters: ViewFarFromTheGridFillsAtTheLimit picks its case by index 5, so an entry
// inserted before that one would change what it draws.
const std::vector<ExtremeCase>& extremeCases() {
    static const std::vector<ExtremeCase> cases = {
        {"comparison of opposite extremes",
         [] {
             return extremeComparison({kHuge, -kHuge, 100}, {-kHuge, kHuge, 100});
         }},
        {"comparison of equal extremes",
         [] {
             return extremeComparison({kHuge, kHuge}, {kHuge, kHuge});
         }},
        {"contour lines of extreme values", [] { return extremeGrid(kDisplayContourLines); }},
        {"color map of extreme values", [] { return extremeGrid(kDisplayColorMap); }},
        {"color contour of extreme values", [] { return extremeGrid(kDisplayColorContour); }},
        {"color map of a view far from the grid", [] { return viewFarFromGrid(kDisplayColorMap); }},
        {"color contour of a view far from the grid",
         [] { return viewFarFromGrid(kDisplayColorContour); }},
        {"contour lines of a window at the float range",
         [] { return windowAtTheFloatRange(kDisplayContourLines); }},
        {"color contour of a window at the float range",
         [] { return windowAtTheFloatRange(kDisplayColorContour); }},
    };
    return cases;
}

// Draws the case's picture on the default page.
void drawCase(Canvas& canvas, const ExtremeCase& c) {
    ProjectState state = c.make();
    ViewLayout layout;
    ViewFonts fonts;
    initializeView(state, {850, 1100}, layout, fonts);
    layOutDrawing(layout, state);
    drawView(canvas, layout, state, fonts);
}

// Everything the drawing asked for lies within the saturated range, give or
// take the few units a dot radius or a tick adds to a mapped position.
TEST(ExtremeValues, RecordedCoordinatesStayWithinTheSaturatedRange) {
    constexpr long long kBound = kLogicalLimit + 1000LL;
    // Widening to long long lets even the smallest int have an absolute value; abs on an int would
    // overflow there.
    auto inRange = [](int v) { return std::llabs(v) <= kBound; };
    for (const ExtremeCase& c : extremeCases()) {
        RecordingCanvas canvas;
        drawCase(canvas, c);
        ASSERT_FALSE(canvas.calls().empty()) << c.name;
        for (const RecordedCall& call : canvas.calls()) {
            for (const Point& p : call.points) {
                EXPECT_TRUE(inRange(p.x) && inRange(p.y)) << c.name << ": " << p.x << ", " << p.y;
            }
            const Rect& r = call.rect;
            EXPECT_TRUE(inRange(r.left) && inRange(r.top) && inRange(r.right) && inRange(r.bottom))
                << c.name;
        }
    }
}

TEST(ExtremeValues, ViewFarFromTheGridFillsAtTheLimit) {
    RecordingCanvas canvas;
    drawCase(canvas, extremeCases()[5]);
    bool atLimit = false;
    for (const RecordedCall& call : canvas.callsOf(CanvasOp::Polygon)) {
        for (const Point& p : call.points) {
            // Both coordinates have to saturate in the same point, which shows that a corner of a
            // filled cell reached the limit and was not dropped.
            atLimit = atLimit || (p.x == kLogicalLimit && p.y == -kLogicalLimit);
        }
    }
    EXPECT_TRUE(atLimit);
}

// On an image through the Qt canvas: the picture is drawn to the end (the
// middle of the last solid line, as the recording canvas sees it, has the
// line's color), and the sanitized build finds no overflow on the way.
TEST(ExtremeValues, QtCanvasDrawsExtremePictures) {
    for (const ExtremeCase& c : extremeCases()) {
        RecordingCanvas recording;
        drawCase(recording, c);
        const RecordedCall* last = nullptr;
        for (const RecordedCall& call : recording.calls()) {
            if (call.op == CanvasOp::LineTo && call.state.pen.style == PenStyle::Solid) {
                last = &call;
            }
        }
        ASSERT_NE(last, nullptr) << c.name;
        // A recorded LineTo carries its start in points[0] and its end in points[1], so the middle
        // needs no search for the preceding moveTo.
        const Point& from = last->points[0];
        const Point& to = last->points[1];
        QImage image(850, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            // The canvas draws through the painter, so its scope closes before painter.end().
            QtCanvas canvas(painter);
            drawCase(canvas, c);
        }
        painter.end();
        EXPECT_EQ(image.pixel((from.x + to.x) / 2, (from.y + to.y) / 2) & 0xffffff,
                  last->state.pen.color)
            << c.name;
    }
}

// These points go straight to the canvas, without the saturation that gridToLogical applies. From
// kMin to kMax is 4294967295 units, so a width or height computed in int would overflow.
TEST(ExtremeValues, QtCanvasBoundsPointsAtTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        QtCanvas canvas(painter);
        canvas.setPen(Pen{PenStyle::Solid, kBlack});
        canvas.setBrush(Brush{false, kBlack});
        canvas.moveTo({50, kMin});
        canvas.lineTo({50, kMax});
        canvas.rectangle({kMin, 10, kMax, 20});
        canvas.polygon({{kMin, 60}, {kMax, 60}, {kMax, 70}, {kMin, 70}});
        canvas.ellipse({kMin, kMin, kMax, kMax});
        canvas.textOut({kMax, kMax}, "x");
    }
    painter.end();
    EXPECT_EQ(image.pixel(50, 40) & 0xffffff, 0u);
    EXPECT_EQ(image.pixel(20, 15) & 0xffffff, 0u);
    EXPECT_EQ(image.pixel(20, 65) & 0xffffff, 0u);
}

} // namespace
} // namespace wysk
