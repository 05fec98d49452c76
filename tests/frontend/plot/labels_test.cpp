#include "frontend/plot/labels.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/plot/recording_canvas.h"

namespace wysk {
namespace {

TEST(NumberLabelText, WholeUnitsInAFieldOfTheIntegerDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},       {750, "750"},  {-50, "-50"},       {10000, "10000"},
        {0.4, "0"},     {0.6, "1"},    {-0.3, "-0"},       {1, "1"},
        {9.9996, "10"}, {99.5, "100"}, {123456, "123456"}, {-12345.4, "-12345"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatNumberLabel(c.value), c.text) << c.value;
    }
}

// The recording canvas measures 11 units per character and 22 high with a
// font 22 high.
RecordingCanvas canvasWithFontHeight(int height) {
    RecordingCanvas canvas;
    FontSpec font;
    font.height = height;
    canvas.setFont(font);
    return canvas;
}

struct BoxCase {
    const char* name;
    double value;
    int x, y;
    LabelMode mode;
    Rect box;
};

class NumberLabelBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(NumberLabelBox, TextStartsAtTheBoxCorner) {
    const BoxCase& c = GetParam();
    RecordingCanvas canvas = canvasWithFontHeight(22);
    EXPECT_EQ(drawNumberLabel(canvas, c.value, c.x, c.y, c.mode), c.box);
    const auto texts = canvas.callsOf(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], (Point{c.box.left, c.box.top}));
    EXPECT_EQ(texts[0].text, formatNumberLabel(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberLabelBox,
    ::testing::Values(
        // "750" is 33 x 22: right-aligned on x, centred on y.
        BoxCase{"LeftOfPoint", 750, 100, 50, LabelMode::Left, {67, 39, 100, 61}},
        // Centred on x (100 - 16.5 and 100 + 16.5 truncate), hanging below y.
        BoxCase{"BelowPoint", 750, 100, 50, LabelMode::Below, {83, 50, 116, 72}},
        // Left of the page: -15.5 and -4.5 truncate toward zero.
        BoxCase{"NegativeCoordinates", 0, -10, -20, LabelMode::Below, {-15, -20, -4, 2}},
        // The sign widens the text: "-50" is three characters.
        BoxCase{"SignWidens", -50, 0, 0, LabelMode::Left, {-33, -11, 0, 11}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLabel, TurnedTitleFillsItsBoxFromTheLowerLeftCorner) {
    RecordingCanvas canvas = canvasWithFontHeight(22);
    // "Calculated" is 110 x 22; turned by 900 it stands 22 wide and 110 high
    // with its right side on x = 100, centred on y = 300.
    const Rect box = drawTextLabel(canvas, "Calculated", 100, 300, LabelMode::Left);
    EXPECT_EQ(box, (Rect{78, 245, 100, 355}));
    const auto texts = canvas.callsOf(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], (Point{78, 355}));
    EXPECT_EQ(texts[0].text, "Calculated");
}

TEST(TextLabel, BelowPointCentredOnX) {
    RecordingCanvas canvas = canvasWithFontHeight(22);
    const Rect box = drawTextLabel(canvas, "X", 100, 50, LabelMode::Below);
    EXPECT_EQ(box, (Rect{94, 50, 105, 72}));
    EXPECT_EQ(canvas.callsOf(CanvasOp::Text)[0].points[0], (Point{94, 50}));
}

TEST(TextLabel, OddHalfWidthsTruncateTowardZero) {
    RecordingCanvas canvas = canvasWithFontHeight(18); // 9 units per character
    // "Y" is 9 x 18 at (-3, -7): -7 - 4.5 and -7 + 4.5 go to -11 and -2.
    EXPECT_EQ(drawTextLabel(canvas, "Y", -3, -7, LabelMode::Left), (Rect{-21, -11, -3, -2}));
    // "abc" is 27 wide: -3 - 13.5 and -3 + 13.5 go to -16 and 10.
    EXPECT_EQ(drawTextLabel(canvas, "abc", -3, -7, LabelMode::Below), (Rect{-16, -7, 10, 11}));
}

} // namespace
} // namespace wysk
