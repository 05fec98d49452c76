#include "frontend/plot/axes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {
namespace {

// The start-up window 0..750 x -50..50 on the default page, exaggerated 5
// times in y: plotFrame (141, 361, 709, 739), 568 x 378. With the 22-unit
// label font the recording canvas makes every character 11 units wide.
struct AxesDrawing {
    ProjectState state;
    ViewLayout layout = layOutPage({850, 1100});
    ViewFonts fonts = createViewFonts(1100);
    RecordingCanvas canvas;

    void draw() {
        fitPlotFrame(layout, state);
        computeScales(layout, state);
        drawAxes(canvas, layout, state, fonts);
    }
};

TEST(Axes, FrameTicksAndNumbersOfTheStartUpWindow) {
    AxesDrawing d;
    d.draw();
    ASSERT_EQ(d.layout.plotFrame, (Rect{141, 361, 709, 739}));
    const std::vector<Segment> segments = d.canvas.segments();
    ASSERT_EQ(segments.size(), 4u + 11u + 11u);
    EXPECT_EQ(std::vector<Segment>(segments.begin(), segments.begin() + 4),
              (std::vector<Segment>{{{141, 361}, {709, 361}},
                                    {{709, 361}, {709, 739}},
                                    {{709, 739}, {141, 739}},
                                    {{141, 739}, {141, 361}}}));
    // Y ticks 568/100 = 5 units long to the left; X ticks 5 long downwards.
    int previousY = 0;
    for (int i = 0; i <= 10; ++i) {
        const Segment& tick = segments[static_cast<std::size_t>(4 + i)];
        EXPECT_EQ(tick.from.x, 141);
        EXPECT_EQ(tick.to.x, 136);
        EXPECT_EQ(tick.from.y, tick.to.y);
        if (i > 0) {
            EXPECT_GT(tick.from.y, previousY);
        }
        previousY = tick.from.y;
    }
    for (int i = 0; i <= 10; ++i) {
        const Segment& tick = segments[static_cast<std::size_t>(15 + i)];
        EXPECT_EQ(tick.from.y, 739);
        EXPECT_EQ(tick.to.y, 744);
        EXPECT_EQ(tick.from.x, tick.to.x);
    }
    // The first ticks lie on the frame's top and left edges, the last ones
    // within one unit of the bottom and right edges.
    EXPECT_EQ(segments[4].from.y, 361);
    EXPECT_GE(segments[14].from.y, 738);
    EXPECT_LE(segments[14].from.y, 739);
    EXPECT_EQ(segments[15].from.x, 141);
    EXPECT_GE(segments[25].from.x, 708);
    EXPECT_LE(segments[25].from.x, 709);

    EXPECT_EQ(d.canvas.texts(),
              (std::vector<std::string>{"-50", "-40", "-30", "-20", "-10", "0",   "10",  "20",
                                        "30",  "40",  "50",  "Y",   "0",   "75",  "150", "225",
                                        "300", "375", "450", "525", "600", "675", "750", "X"}));
}

TEST(Axes, LabelsAndTitlesStandBesideTheFrame) {
    AxesDrawing d;
    d.draw();
    const auto texts = d.canvas.callsOf(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 24u);
    // "-50" (33 wide) ends 568/90 = 6 units left of the frame, centred on
    // the top tick.
    EXPECT_EQ(texts[0].points[0], (Point{102, 350}));
    // "Y": 6 units left of the last number's box (113), centred on
    // 739 - 378/2 = 550; drawn from the lower-left corner of its box.
    EXPECT_EQ(texts[11].points[0], (Point{85, 555}));
    // "750" hangs 378/90 = 4 units below the frame, centred on its tick.
    EXPECT_EQ(texts[22].points[0].y, 743);
    // "X" is centred on the frame, 4 units below the numbers (743 + 22).
    EXPECT_EQ(texts[23].points[0], (Point{419, 769}));
    EXPECT_EQ(d.fonts.lastLabelBox, (Rect{419, 769, 430, 791}));
}

TEST(Axes, UnitWindowShowsOnlyZeroAndOne) {
    AxesDrawing d;
    d.state.scaleMode = 0;
    d.state.xMin = 0;
    d.state.xMax = 1;
    d.draw();
    const std::vector<std::string> texts = d.canvas.texts();
    ASSERT_EQ(texts.size(), 24u);
    // 0 .. 0.5 print as 0 (0.5 rounds to the even 0), 0.6 .. 1 as 1.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 12, texts.begin() + 23),
              (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "1", "1", "1", "1", "1"}));
}

TEST(Axes, LabelFontIsTurnedBackKeepingTheUsersChoice) {
    AxesDrawing d;
    d.fonts.labelFont.face = "Liberation Sans";
    d.fonts.labelFont.height = 30;
    d.fonts.labelFont.italic = true;
    d.fonts.labelFont.escapement = 450;
    d.draw();
    FontSpec expected;
    expected.face = "Liberation Sans";
    expected.height = 30;
    expected.italic = true;
    EXPECT_EQ(d.fonts.labelFont, expected);
    EXPECT_EQ(d.fonts.fontScratch, expected);
    for (const RecordedCall& text : d.canvas.callsOf(CanvasOp::Text)) {
        EXPECT_EQ(text.state.font, expected) << text.text;
    }
}

} // namespace
} // namespace wysk
