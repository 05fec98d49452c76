/*
 * Checks the scatter plot of calculated against observed concentrations by drawing it onto a
 * canvas that records each call, then comparing the recorded segments, texts and ellipses with
 * exact page coordinates. Each test fills a fresh fixture, draws once and reads the recording
 * back. Many checks go by index, so the drawing order matters: frame, agreement line, calculated
 * axis, observed axis, and the statistics as the last texts. Equal, all-zero and absent points
 * cover the cases where the data give no usable axis range.
 */
#include "frontend/plot/comparison_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {
namespace {

// The plot draws in the base frame of the default page: (141, 183, 709, 917),
// W = 568, H = 734. Label fonts are 22 high (11 units per character on the
// recording canvas), the statistics font 17.
struct ComparisonDrawing {
    ProjectState state;
    ViewLayout layout = layOutPage({850, 1100});
    // The same page height as in the layout above, since the expected font heights and frame
    // positions both belong to a page 1100 high.
    ViewFonts fonts = createViewFonts(1100);
    RecordingCanvas canvas;

    // The observed list sets the count, so the calculated list must be at least as long. The count
    // is stored before the resize, which takes no argument, and the arrays are filled only after
    // it.
    void setPoints(const std::vector<float>& observed, const std::vector<float>& calculated) {
        state.measuredCount = static_cast<int>(observed.size());
        state.resizeMeasured();
        for (std::size_t i = 0; i < observed.size(); ++i) {
            state.measuredC[i] = observed[i];
            state.calculatedC[i] = calculated[i];
        }
    }
    void draw() { drawComparisonPlot(canvas, layout, state, fonts); }
    std::vector<Point> dotCentres() const {
        std::vector<Point> centres;
        for (const RecordedCall& dot : canvas.callsOf(CanvasOp::Ellipse)) {
            // Averaging opposite corners works whichever is larger: the dot with top 555 and
            // bottom 545 still gives y = 550.
            centres.push_back(
                {(dot.rect.left + dot.rect.right) / 2, (dot.rect.top + dot.rect.bottom) / 2});
        }
        return centres;
    }
};

std::vector<std::string> thousandsToTenThousand() {
    std::vector<std::string> labels;
    // Both ends are included, so ten steps of 1000 give eleven labels, one per tick.
    for (int i = 0; i <= 10; ++i) {
        labels.push_back(std::to_string(1000 * i));
    }
    return labels;
}

TEST(ComparisonPlot, FrameAgreementLineTicksAndLabels) {
    ComparisonDrawing d;
    d.setPoints({0, 5000, 10000}, {0, 5000, 10000});
    d.draw();
    const std::vector<Segment> segments = d.canvas.segments();
    // Four frame sides and the agreement line, then eleven ticks per axis. Stopping here on a
    // mismatch keeps the indexes up to 26 below valid.
    ASSERT_EQ(segments.size(), 5u + 11u + 11u);
    EXPECT_EQ(std::vector<Segment>(segments.begin(), segments.begin() + 4),
              (std::vector<Segment>{{{141, 183}, {709, 183}},
                                    {{709, 183}, {709, 917}},
                                    {{709, 917}, {141, 917}},
                                    {{141, 917}, {141, 183}}}));
    EXPECT_EQ(segments[4], (Segment{{141, 917}, {709, 183}})) << "line of perfect agreement";
    // The calculated axis runs up the left side with ticks W/100 = 5 long,
    // the observed axis along the bottom with ticks H/100 = 7 long.
    EXPECT_EQ(segments[5], (Segment{{141, 917}, {136, 917}}));
    // Index 15 is the last calculated tick (5 + 10), as 26 is the last observed one (16 + 10).
    // Both may miss the frame's corner by one unit.
    EXPECT_EQ(segments[15].from.x, 141);
    EXPECT_LE(segments[15].from.y, 184);
    EXPECT_EQ(segments[16], (Segment{{141, 917}, {141, 924}}));
    EXPECT_GE(segments[26].from.x, 708);
    EXPECT_EQ(segments[26].to.y, 924);

    std::vector<std::string> expected = thousandsToTenThousand();
    expected.push_back("Calculated concentration");
    const std::vector<std::string> observedAxis = thousandsToTenThousand();
    expected.insert(expected.end(), observedAxis.begin(), observedAxis.end());
    expected.push_back("Observed concentration");
    const std::vector<std::string> texts = d.canvas.texts();
    ASSERT_GE(texts.size(), expected.size());
    // Each axis gives eleven labels and then its title, hence 24 texts; whatever follows them is
    // left unchecked here.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 24), expected);
}

TEST(ComparisonPlot, EqualValuesLieOnTheAgreementLine) {
    ComparisonDrawing d;
    d.setPoints({0, 5000, 10000}, {0, 5000, 10000});
    d.draw();
    // 5000 of 10000 is half of W and of H: (141 + 284, 917 - 367).
    EXPECT_EQ(d.dotCentres(), (std::vector<Point>{{141, 917}, {425, 550}, {709, 183}}));
    const auto dots = d.canvas.callsOf(CanvasOp::Ellipse);
    EXPECT_EQ(dots[1].rect, (Rect{420, 555, 430, 545})) << "corners (X-5, Y+5), (X+5, Y-5)";
}

TEST(ComparisonPlot, AxisTitleTurnedUpwardsAndFontsRecreated) {
    ComparisonDrawing d;
    // A leftover turn of 30 degrees, in tenths of a degree, which must not reach the tick labels.
    d.fonts.concLabelFont.escapement = 300;
    d.setPoints({1, 2}, {2, 1});
    d.draw();
    for (const RecordedCall& text : d.canvas.callsOf(CanvasOp::Text)) {
        if (text.text == "Calculated concentration") {
            EXPECT_EQ(text.state.font.escapement, 900);
            EXPECT_EQ(text.state.font.height, 22);
        } else if (text.text.rfind("Mean", 0) == 0 || text.text.rfind("Root", 0) == 0) {
            EXPECT_EQ(text.state.font, d.fonts.concLegendFont) << text.text;
            EXPECT_EQ(text.state.font.height, 17);
        } else {
            EXPECT_EQ(text.state.font.escapement, 0) << text.text;
            EXPECT_EQ(text.state.font.height, 22) << text.text;
        }
    }
    // Drawing changes the caller's fonts: the label font ends up unturned, although the axis title
    // was drawn at 900.
    EXPECT_EQ(d.fonts.concLabelFont.escapement, 0);
}

TEST(ComparisonPlot, StatisticsLinesBelowTheFrame) {
    ComparisonDrawing d;
    d.setPoints({1, 2}, {2, 1});
    // Set by hand and unrelated to the points, whose mean error would be 0, so the lines must
    // print the stored values. The points are still needed, as a count of zero leaves the
    // statistics out.
    d.state.meanError = 1.5f;
    d.state.meanAbsError = -2.5f;
    d.state.rmsError = 12345.0f;
    d.draw();
    const auto texts = d.canvas.callsOf(CanvasOp::Text);
    ASSERT_GE(texts.size(), 3u);
    const std::vector<RecordedCall> lines(texts.end() - 3, texts.end());
    // H/7 = 104, H/30 = 24 and 2H/30 = 48 below the frame's bottom, 917.
    EXPECT_EQ(lines[0].points[0], (Point{141, 1021}));
    EXPECT_EQ(lines[1].points[0], (Point{141, 1045}));
    EXPECT_EQ(lines[2].points[0], (Point{141, 1069}));
    EXPECT_EQ(lines[0].text, "Mean Error = 1.500e+000");
    EXPECT_EQ(lines[1].text, "Mean Absoulte Error = -2.500e+000");
    // 12345 lies exactly halfway between 1.234e+004 and 1.235e+004; the expected text takes the
    // even last digit.
    EXPECT_EQ(lines[2].text, "Root Mean Squared = 1.234e+004");
}

TEST(ComparisonPlot, EqualPositiveValuesSpanCToTwoC) {
    ComparisonDrawing d;
    d.setPoints({50, 50}, {50, 50});
    d.draw();
    // The axes start at the common value, so both points fall on the origin of the plot.
    EXPECT_EQ(d.dotCentres(), (std::vector<Point>{{141, 917}, {141, 917}}))
        << "the points lie at the lower-left corner";
    const std::vector<std::string> texts = d.canvas.texts();
    // The first eleven texts belong to the calculated axis: 50 to 100 in steps of 5.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 11),
              (std::vector<std::string>{"50", "55", "60", "65", "70", "75", "80", "85", "90", "95",
                                        "100"}));
}

TEST(ComparisonPlot, EqualNegativeValuesSpanCToTwoCDownwards) {
    ComparisonDrawing d;
    // Doubling a negative value moves away from zero, so the axis starts at -50 and its labels
    // fall to -100, with the points still at the origin.
    d.setPoints({-50, -50}, {-50, -50});
    d.draw();
    EXPECT_EQ(d.dotCentres(), (std::vector<Point>{{141, 917}, {141, 917}}));
    const std::vector<std::string> texts = d.canvas.texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 11),
              (std::vector<std::string>{"-50", "-55", "-60", "-65", "-70", "-75", "-80", "-85",
                                        "-90", "-95", "-100"}));
}

TEST(ComparisonPlot, AllZeroValuesKeepFiniteScales) {
    ComparisonDrawing d;
    d.setPoints({0, 0, 0}, {0, 0, 0});
    d.draw();
    // The range 0..0 cannot double; it spans 0..1 so that ticks and points
    // stay on the page.
    EXPECT_EQ(d.dotCentres(), (std::vector<Point>{{141, 917}, {141, 917}, {141, 917}}));
    for (const Segment& s : d.canvas.segments()) {
        EXPECT_GE(s.to.x, 0);
        EXPECT_LE(s.to.x, 850);
        EXPECT_GE(s.to.y, 0);
        EXPECT_LE(s.to.y, 1100);
    }
    EXPECT_EQ(d.canvas.texts().front(), "0");
    // Index 10 is the top label of the calculated axis; the fractions between 0 and 1 are not
    // checked.
    EXPECT_EQ(d.canvas.texts()[10], "1");
}

TEST(ComparisonPlot, NoPointsDrawsFrameAndAxesOnly) {
    ComparisonDrawing d;
    d.state.measuredCount = 0;
    d.draw();
    // The same 27 segments as with data: an empty set falls back to the range 0..1 and keeps all
    // ticks.
    EXPECT_EQ(d.canvas.segments().size(), 5u + 11u + 11u);
    EXPECT_TRUE(d.canvas.callsOf(CanvasOp::Ellipse).empty());
    const std::vector<std::string> texts = d.canvas.texts();
    ASSERT_EQ(texts.size(), 24u) << "no statistics lines";
    EXPECT_EQ(texts.front(), "0");
    EXPECT_EQ(texts[10], "1");
    EXPECT_EQ(texts.back(), "Observed concentration");
}

} // namespace
} // namespace wysk
