/*
 * Checks the legend, a column of colored boxes to the right of the plot frame with one number
 * beside each box. The number format is tested alone; the drawing tests start from a shared
 * fixture, change at most the class count, and compare the recorded rectangles and texts with
 * positions worked out by hand from the frame.
 */
#include "frontend/plot/legend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {
namespace {

TEST(LegendLabel, EightCharactersWithTwoExponentDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // A value that is not negative gets a blank in the sign's place, so the texts stay eight
    // characters wide. Rounding to one decimal can raise the exponent: 9.96 becomes 1.0e+01.
    const Case cases[] = {
        {910.0f, " 9.1e+02"},   {-910.0f, "-9.1e+02"},  {0.0f, " 0.0e+00"},
        {1e-30f, " 1.0e-30"},   {-2.5e-7f, "-2.5e-07"}, {9.96f, " 1.0e+01"},
        {10000.0f, " 1.0e+04"}, {3.0e38f, " 3.0e+38"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(legendLabel(c.value), c.text) << c.value;
    }
}

// A page of 850 x 1100 with the frame of the start-up window's aspect fit:
// 141..709 wide, 361..739 high (378 units).
struct LegendFixture {
    LegendFixture() {
        layout.pageRect = {0, 0, 850, 1100};
        layout.plotFrame = {141, 361, 709, 739};
        state.contourValues.assign(20, 0.0f);
        for (int k = 0; k < 20; ++k) {
            // The values run from 100 to 2000, all different, so a label's text tells which value
            // it was made from.
            state.contourValues[static_cast<std::size_t>(k)] = 100.0f * static_cast<float>(k + 1);
        }
        state.contourCount = 10;
        fonts = createViewFonts(1100);
    }
    ProjectState state;
    ViewLayout layout;
    ViewFonts fonts;
    RecordingCanvas canvas;
};

TEST(DrawLegend, BoxesAndLabelsBesideTheFrame) {
    LegendFixture f;
    drawLegend(f.canvas, f.state, f.layout, f.fonts);
    // u = (850 - 709) / 10 = 14; rows 378 / 10 = 37 high; boxes from
    // 709 + 28 to 709 + 56; labels at trunc(4.5 * 14 + 709) = 772, the first
    // trunc(0.4 * 37) = 14 below the frame's top.
    const std::vector<RecordedCall> boxes = f.canvas.callsOf(CanvasOp::Rectangle);
    ASSERT_EQ(boxes.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const RecordedCall& box = boxes[static_cast<std::size_t>(i)];
        // Neighboring boxes share an edge. The row height is cut to a whole number, so the last
        // box ends at 361 + 370 = 731, 8 units above the frame's bottom.
        EXPECT_EQ(box.rect, (Rect{737, 361 + 37 * i, 765, 361 + 37 * (i + 1)})) << i;
        // Row i takes color i + 1, so entry 0 of the table does not appear in the legend.
        const Color color = classColors[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(box.state.pen, (Pen{PenStyle::Solid, color}));
        EXPECT_EQ(box.state.brush, (Brush{false, color}));
    }
    const std::vector<RecordedCall> labels = f.canvas.callsOf(CanvasOp::Text);
    ASSERT_EQ(labels.size(), 10u);
    EXPECT_EQ(labels[0].points[0], (Point{772, 375}));
    EXPECT_EQ(labels[0].text, " 1.0e+02");
    EXPECT_EQ(labels[1].points[0], (Point{772, 412}));
    EXPECT_EQ(labels[9].points[0], (Point{772, 708}));
    EXPECT_EQ(labels[9].text, " 1.0e+03");
    for (const RecordedCall& label : labels) {
        EXPECT_EQ(label.state.font, f.fonts.legendFont);
    }
    // The font selected before the legend is selected back.
    EXPECT_EQ(f.canvas.state().font, FontSpec{});
    EXPECT_EQ(f.canvas.state().pen, Pen{});
}

TEST(DrawLegend, TwentyClassesEndInTheLastColor) {
    LegendFixture f;
    f.state.contourCount = 20;
    drawLegend(f.canvas, f.state, f.layout, f.fonts);
    const std::vector<RecordedCall> boxes = f.canvas.callsOf(CanvasOp::Rectangle);
    ASSERT_EQ(boxes.size(), 20u);
    // Row 18 takes color 18 + 1 = 19. Row 19 would need entry 20 and is held at 19, so the last
    // two rows look alike.
    EXPECT_EQ(boxes[18].state.brush.color, classColors[19]);
    EXPECT_EQ(boxes[19].state.brush.color, classColors[19]);
    // 378 / 20 = 18 units a row.
    EXPECT_EQ(boxes[19].rect, (Rect{737, 361 + 18 * 19, 765, 361 + 18 * 20}));
}

TEST(DrawLegend, CountsWithoutValuesDrawNothingAndLargeOnesUseTheStoredValues) {
    struct Case {
        int count;
        std::size_t rows;
    };
    // A count of zero or less must give no rows, zero also being no usable divisor for the row
    // height. 40 is cut to the 20 values the fixture stores, which keeps the reads inside
    // contourValues.
    for (const Case c : {Case{0, 0}, Case{-5, 0}, Case{40, 20}}) {
        // A new fixture for each case, because the canvas keeps the calls of earlier drawings and
        // the counts would add up.
        LegendFixture f;
        f.state.contourCount = c.count;
        drawLegend(f.canvas, f.state, f.layout, f.fonts);
        EXPECT_EQ(f.canvas.callsOf(CanvasOp::Rectangle).size(), c.rows) << c.count;
        EXPECT_EQ(f.canvas.callsOf(CanvasOp::Text).size(), c.rows) << c.count;
    }
}

} // namespace
} // namespace wysk
