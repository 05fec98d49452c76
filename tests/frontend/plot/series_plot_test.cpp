/*
 * Draws the concentration curves of several wells into a RecordingCanvas and checks the recorded
 * calls instead of pixels. Each test builds a SeriesDrawing, adjusts its display where needed,
 * draws, and then picks out calls by pen color, text or position. Curves and their legend lines
 * share a color, so the tests tell them apart by drawing order, by length or by the side of the
 * frame they lie on. The last test takes the longer way through drawView and a ProjectState.
 */
#include "frontend/plot/series_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frontend/model/breakthrough.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_draw.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {
namespace {

// Three wells over 0..100, the second with two samples, and a limit of 5.
struct SeriesDrawing {
    BreakthroughDisplay display;
    ViewLayout layout = layOutPage({850, 1100});
    ViewFonts fonts = createViewFonts(1100);
    RecordingCanvas canvas;

    // The largest concentration is 10, which gives the linear axis 0..10 that the expected heights
    // in the tests rest on. A higher value here would move the limit line and the sample dots away
    // from those heights.
    SeriesDrawing() {
        display.series.solutionKind = kDomenicoRobins;
        display.series.times = {0.0f, 25.0f, 50.0f, 75.0f, 100.0f};
        display.series.wells = {
            {{"MW-1", 75, 0, 0, {}}, {0.0f, 2.0f, 8.0f, 10.0f, 10.0f}},
            {{"MW-2", 150, 0, 0, {{50.0f, 3.0f}, {100.0f, 6.0f}}}, {0.0f, 0.0f, 2.0f, 5.0f, 7.0f}},
            {{"MW-3", 300, 0, 0, {}}, {0.0f, 0.0f, 0.0f, 0.5f, 1.0f}},
        };
        display.limit = 5.0f;
    }
    void draw() { drawSeriesPlot(canvas, layout, display, fonts); }

    // The segments drawn with a pen of the given color.
    std::vector<Segment> segmentsOf(Color color) const {
        std::vector<Segment> result;
        // Color is the only filter, so the result mixes curve segments with the legend line of the
        // same color, in the order they were drawn.
        for (const RecordedCall& call : canvas.callsOf(CanvasOp::LineTo)) {
            if (call.state.pen.color == color) {
                // A recorded LineTo carries both ends of its segment, the start in points[0] and
                // the end in points[1].
                result.push_back({call.points[0], call.points[1]});
            }
        }
        return result;
    }
};

TEST(SeriesPlot, OneCurvePerWellInItsColorAcrossTheFrame) {
    SeriesDrawing d;
    d.draw();
    const Rect& base = d.layout.baseFrame;
    for (std::size_t w = 0; w < 3; ++w) {
        const std::vector<Segment> curve = d.segmentsOf(seriesColor(w));
        // Four segments between the five times, and one line in the legend.
        ASSERT_EQ(curve.size(), 5u) << "well " << w;
        // All three wells are 0 at time 0, so each curve starts in the lower left corner. Segment
        // k ends at times[k + 1]: index 3 reaches time 100, and index 2, used below, reaches time
        // 75, a quarter of the width short of the right edge.
        EXPECT_EQ(curve.front().from, (Point{base.left, base.bottom})) << "well " << w;
        EXPECT_EQ(curve[3].to.x, base.right) << "the last time lies on the right edge";
    }
    // 10 is the top of the axis 0..10.
    EXPECT_EQ(d.segmentsOf(seriesColor(0))[2].to,
              (Point{base.right - (base.right - base.left) / 4, base.top}));
    EXPECT_NE(seriesColor(0), seriesColor(1));
    // The eleventh well has the first one's color with a dotted pen.
    EXPECT_EQ(seriesColor(10), seriesColor(0));
    // Colors repeat after ten wells, so the pen style has to tell the rounds apart; it alternates,
    // and index 20 is solid again.
    EXPECT_EQ(seriesPen(0).style, PenStyle::Solid);
    EXPECT_EQ(seriesPen(10).style, PenStyle::Dotted);
    EXPECT_EQ(seriesPen(20).style, PenStyle::Solid);
}

TEST(SeriesPlot, LimitIsADashedLineAtItsConcentration) {
    SeriesDrawing d;
    d.draw();
    const Rect& f = d.layout.baseFrame;
    const int y = f.bottom - (f.bottom - f.top) / 2; // 5 on the axis 0..10
    std::vector<Segment> dashes;
    // Black alone does not single out the limit line, so a segment must also lie at its height and
    // within the frame. A black line in the legend beside the frame is thereby left out.
    for (const Segment& s : d.segmentsOf(kBlack)) {
        if (s.from.y == y && s.to.y == y && s.from.x >= f.left && s.to.x <= f.right) {
            dashes.push_back(s);
        }
    }
    // Stopping here on a short list also keeps front() and back() below from being called on an
    // empty vector.
    ASSERT_GT(dashes.size(), 10u);
    EXPECT_EQ(dashes.front().from.x, f.left);
    EXPECT_EQ(dashes.back().to.x, f.right);
    // The comparison is strict because dashes that merely touch would look like one solid line. It
    // relies on the dashes being drawn from left to right.
    for (std::size_t k = 1; k < dashes.size(); ++k) {
        EXPECT_GT(dashes[k].from.x, dashes[k - 1].to.x) << "a gap between dashes";
    }
}

TEST(SeriesPlot, SamplesAreDotsOnTheirWellsCurve) {
    SeriesDrawing d;
    d.draw();
    const Rect& f = d.layout.baseFrame;
    std::vector<Point> centres;
    for (const RecordedCall& dot : d.canvas.callsOf(CanvasOp::Ellipse)) {
        // Only MW-2 has samples, so every ellipse on the canvas must carry the color of index 1.
        EXPECT_EQ(dot.state.brush.color, seriesColor(1));
        centres.push_back(
            {(dot.rect.left + dot.rect.right) / 2, (dot.rect.top + dot.rect.bottom) / 2});
    }
    // Two samples in the frame and the dot on the legend line of MW-2.
    ASSERT_EQ(centres.size(), 3u);
    const int w = f.right - f.left;
    const int h = f.bottom - f.top;
    // The frame is 568 wide and 734 high. The sample (50, 3) lies at half the width and 0.3 of the
    // height: 0.3 * 734 = 220.2 is cut to 220, which puts the centre at (425, 697). Height is
    // subtracted from the bottom because y grows downwards.
    EXPECT_EQ(centres[0], (Point{f.left + w / 2, f.bottom - static_cast<int>(0.3 * h)}));
    EXPECT_EQ(centres[1], (Point{f.right, f.bottom - static_cast<int>(0.6 * h)}));
    EXPECT_GT(centres[2].x, f.right);
}

TEST(SeriesPlot, LegendNamesTheWellsBesideTheFrameNeverOverTheCurves) {
    SeriesDrawing d;
    d.draw();
    const Rect& f = d.layout.baseFrame;
    // Keyed by the text itself, so a string drawn more than once keeps only its last position, and
    // count() tells whether it was drawn, not how often.
    std::map<std::string, Point> where;
    for (const RecordedCall& text : d.canvas.callsOf(CanvasOp::Text)) {
        where[text.text] = text.points[0];
    }
    for (const char* name : {"MW-1", "MW-2", "MW-3", "Limit 5"}) {
        ASSERT_EQ(where.count(name), 1u) << name;
        EXPECT_GT(where[name].x, f.right) << name;
        EXPECT_GE(where[name].y, f.top) << name;
    }
    // A smaller y is higher on the page: the legend lists the wells in their order and the limit
    // after them.
    EXPECT_LT(where["MW-1"].y, where["MW-2"].y);
    EXPECT_LT(where["MW-3"].y, where["Limit 5"].y);
    EXPECT_EQ(where.count("Concentration over time at wells (Domenico-Robins)"), 1u);
    for (std::size_t w = 0; w < 3; ++w) {
        for (const Segment& s : d.segmentsOf(seriesColor(w))) {
            // A segment that starts inside the frame and runs out past its right edge meets
            // neither condition, so a curve crossing into the legend fails.
            const bool inFrame = s.to.x <= f.right;
            const bool legendLine = s.from.x > f.right && s.from.y == s.to.y;
            EXPECT_TRUE(inFrame || legendLine);
        }
    }
}

TEST(SeriesPlot, LongNamesNarrowTheFrameAndManyWellsAreCounted) {
    SeriesDrawing d;
    const WellSeries model = d.display.series.wells[0];
    d.display.series.wells.clear();
    // Sixty entries are more than the legend has room for, and the long names make it wide, so one
    // drawing covers both the narrowed frame and the line that counts the remaining wells.
    for (int k = 0; k < 60; ++k) {
        WellSeries well = model;
        well.well.name = "Monitoring well " + std::to_string(k + 1);
        d.display.series.wells.push_back(well);
    }
    d.draw();
    int rightmostCurve = 0;
    for (const RecordedCall& call : d.canvas.callsOf(CanvasOp::LineTo)) {
        // The legend line has the same color as the curve. Requiring a length of more than 30
        // keeps the curve's steps, each about a quarter of the frame wide, and drops the short
        // legend line.
        if (call.state.pen.color == seriesColor(0) && call.points[0].x < call.points[1].x &&
            call.points[1].x - call.points[0].x > 30) {
            rightmostCurve = std::max(rightmostCurve, call.points[1].x);
        }
    }
    EXPECT_LT(rightmostCurve, d.layout.baseFrame.right);
    const std::vector<std::string> texts = d.canvas.texts();
    // The search leaves out the number in front, so the test does not depend on how many rows fit
    // on the page.
    const auto more = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find(" more wells") != std::string::npos;
    });
    ASSERT_NE(more, texts.end());
    for (const RecordedCall& text : d.canvas.callsOf(CanvasOp::Text)) {
        // The width is measured in the font that was set when the text was recorded, since titles,
        // labels and legend may use different ones.
        const Size size = RecordingCanvas::extentOf(text.state.font, text.text);
        EXPECT_LE(text.points[0].x + size.width, d.layout.pageRect.right) << text.text;
        EXPECT_LE(text.points[0].y, d.layout.pageRect.bottom) << text.text;
    }
}

TEST(SeriesPlot, TickLabelsDoNotOverlap) {
    SeriesDrawing d;
    d.display.series.times = {0.0f, 1369.0f, 2738.0f, 4106.0f, 5475.0f};
    d.draw();
    const Rect& f = d.layout.baseFrame;
    std::vector<Rect> below;
    for (const RecordedCall& text : d.canvas.callsOf(CanvasOp::Text)) {
        // Tick labels of the time axis are known only by lying below the frame. The axis title
        // lies there too and has to be left out.
        if (text.points[0].y > f.bottom && text.text != "Time") {
            const Size size = RecordingCanvas::extentOf(text.state.font, text.text);
            below.push_back({text.points[0].x, text.points[0].y, text.points[0].x + size.width,
                             text.points[0].y + size.height});
        }
    }
    ASSERT_EQ(below.size(), 6u); // 0, 1000, ... 5000
    for (std::size_t k = 1; k < below.size(); ++k) {
        EXPECT_LT(below[k - 1].right, below[k].left);
    }
}

TEST(SeriesPlot, LogAxisHoldsZeroAtTheBottomAndMarksDecades) {
    SeriesDrawing d;
    d.display.logAxis = true;
    d.draw();
    const Rect& f = d.layout.baseFrame;
    // 0 lies below every decade: on the bottom edge.
    EXPECT_EQ(d.segmentsOf(seriesColor(2)).front().from, (Point{f.left, f.bottom}));
    const std::vector<std::string> texts = d.canvas.texts();
    // The smallest concentration above zero is 0.5, which rounds down to the decade 0.1, and the
    // largest is 10, so the axis runs over exactly these marks.
    for (const char* decade : {"0.1", "1", "10"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), decade), texts.end()) << decade;
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Concentration (log scale)"), texts.end());
}

TEST(SeriesPlot, ViewDrawsTheSeriesDisplayWithoutAMap) {
    ProjectState state;
    SeriesDrawing d;
    // From d only the display and the canvas are used here; layout and fonts are built anew, as
    // drawView is given its own.
    state.breakthrough = d.display;
    state.displayMode = kDisplaySeries;
    ViewLayout layout = layOutPage({850, 1100});
    ViewFonts fonts = createViewFonts(1100);
    // The layout has to be fitted to the state before drawView reads it.
    layOutDrawing(layout, state);
    EXPECT_EQ(drawView(d.canvas, layout, state, fonts), "");
    EXPECT_EQ(d.segmentsOf(seriesColor(0)).size(), 5u);

    // Without a series only the frame is drawn.
    RecordingCanvas bare;
    // An empty display replaces the series while the display mode stays on series, so the four
    // segments counted below are the sides of the frame.
    state.breakthrough = {};
    EXPECT_EQ(drawView(bare, layout, state, fonts), "");
    EXPECT_EQ(bare.segments().size(), 4u);
    EXPECT_TRUE(bare.texts().empty());
}

} // namespace
} // namespace wysk
