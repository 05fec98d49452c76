#include "frontend/plot/contour_labels.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {
namespace {

struct DigitsCase {
    float value;
    int significantDigits;
    const char* glyphs;
    int width;
    std::string measuringText;
};

TEST(ComposeContourLabel, DigitsFollowTheSignificantDigits) {
    const DigitsCase cases[] = {
        {12.5f, 5, "12.500", 6, "12.500"},
        {0.5f, 5, "0.5000", 6, "0.5000"},
        {123456.0f, 5, "123456", 6, "123456"},
        {-3.25f, 5, "-3.2500", 7, "-3.2500"},
        {0.0f, 5, "0.0000", 6, "0.0000"},
        // log10(99.9999) + 0.001 is above 2: three integer digits, and the
        // rounded 100.0049 stays below 10^3.
        {99.9999f, 5, "100.00", 6, "100.00"},
        // Rounded half up in the last place shown.
        {2.71828f, 3, "2.72", 4, "2.72"},
        {1234.56f, 2, "1235", 4, "1235"},
        {-0.00004f, 2, "-0.0", 4, "-0.0"},
        // A single-precision unit leaves a remainder of ten units in the last
        // place: the label shows the rounded value, carried into the digits.
        {8.5795f, 4, "8.580", 5, "8.580"},
        {1.89495f, 5, "1.8950", 6, "1.8950"},
        // The rounded value reaches the next power of ten.
        {9.7f, 1, "/////////", 9, "10"},
        {-9.7f, 1, "/////////", 9, "-10"},
        // Ten characters would be needed.
        {-123456789.0f, 5, "/////////", 9, "-123456792"},
        {0.5f, 9, "/////////", 9, "0.50000000"},
        // An infinite value: 99 places, far more than a label holds.
        {std::numeric_limits<float>::infinity(), 5, "/////////", 9, std::string(96, ' ') + "inf"},
    };
    for (const DigitsCase& c : cases) {
        const ContourLabel label = composeContourLabel(c.value, c.significantDigits);
        EXPECT_EQ(label.text(), c.glyphs) << c.value << " with " << c.significantDigits;
        EXPECT_EQ(label.width, c.width) << c.value;
        EXPECT_EQ(label.measuringText, c.measuringText) << c.value;
        EXPECT_EQ(label.count, static_cast<int>(std::string(c.glyphs).size())) << c.value;
    }
}

TEST(GlyphCharacter, CodesOfSignPointSlashAndDigits) {
    EXPECT_EQ(glyphCharacter(kGlyphMinus), '-');
    EXPECT_EQ(glyphCharacter(kGlyphPoint), '.');
    EXPECT_EQ(glyphCharacter(kGlyphSlash), '/');
    for (int d = 0; d <= 9; ++d) {
        EXPECT_EQ(glyphCharacter(kGlyphZero + d), static_cast<char>('0' + d));
    }
}

// World units equal logical units: origin 0, 0 at the frame's top-left
// corner, scale 1, contour font 10 units high (a recorded character is 5
// units wide).
struct LabelFixture {
    explicit LabelFixture(float xScale = 1.0f) {
        state.xMin = state.viewXMin = 0.0f;
        state.yMin = state.viewYMin = 0.0f;
        state.xScale = xScale;
        state.yScale = 1.0f;
        state.labelDistance = 10.0f;
        state.curveGradient = 0.1f;
        layout.pageRect = {0, 0, 850, 1100};
        layout.plotFrame = {0, 0, 500, 500};
        fonts = createViewFonts(1100);
        fonts.contourFont.height = 10;
    }
    // One piece through the label plotter with the label of 12.5, written as
    // M (move), L (line) and T (glyph: position, character, angle).
    std::vector<std::string> drawPiece(const std::vector<float>& xs, const std::vector<float>& ys) {
        ContourLabelPlotter plotter(canvas, state, layout, fonts, static_cast<int>(xs.size()));
        plotter.setLabel(formatContourLabel(canvas, state, fonts, 12.5f));
        plotter.piece(xs.data(), ys.data(), static_cast<int>(xs.size()));
        std::vector<std::string> out;
        for (const RecordedCall& call : canvas.calls()) {
            std::ostringstream s;
            const Point p = call.points.back();
            switch (call.op) {
            case CanvasOp::MoveTo:
                s << "M " << p.x << "," << p.y;
                break;
            case CanvasOp::LineTo:
                s << "L " << p.x << "," << p.y;
                break;
            case CanvasOp::Text:
                s << "T " << p.x << "," << p.y << " " << call.text << " "
                  << call.state.font.escapement;
                break;
            default:
                s << "?";
            }
            out.push_back(s.str());
        }
        return out;
    }
    ProjectState state;
    ViewLayout layout;
    ViewFonts fonts;
    RecordingCanvas canvas;
};

std::vector<float> steps(float from, float step, int count) {
    std::vector<float> v;
    for (int k = 0; k < count; ++k) {
        v.push_back(from + step * static_cast<float>(k));
    }
    return v;
}

TEST(FormatContourLabel, SizesComeFromTheContourFontInWorldUnits) {
    struct Case {
        float xScale;
        float charWidth;
        float labelLength;
    };
    // "12.500": 6 characters of 5 units, 10 high. charWidth = 1.2 * (30 /
    // xScale) / 6, labelLength = charWidth * (6 + 6/4 + 2).
    for (const Case c : {Case{1.0f, 6.0f, 54.0f}, Case{2.0f, 3.0f, 27.0f}}) {
        LabelFixture f(c.xScale);
        const ContourLabel label = formatContourLabel(f.canvas, f.state, f.fonts, 12.5f);
        EXPECT_FLOAT_EQ(label.charWidth, c.charWidth);
        EXPECT_FLOAT_EQ(label.charHeight, 12.0f);
        EXPECT_FLOAT_EQ(label.labelLength, c.labelLength);
    }
}

TEST(ContourLabelPlotter, LabelInAGapOfAStraightRun) {
    LabelFixture f;
    // After 10 units of plain line the run is buffered until it is longer
    // than 54; the glyphs sit 6 units apart from 6 units past the run's start
    // and the line resumes two glyph widths past the last one.
    const std::vector<std::string> expected = {
        "M 0,50",      "L 10,50",     "T 16,44 1 0", "T 22,44 2 0", "T 28,44 . 0",
        "T 34,44 5 0", "T 40,44 0 0", "T 46,44 0 0", "M 58,50",     "L 60,50",
        "L 70,50",     "L 80,50",     "L 80,50",     "L 90,50",     "L 100,50"};
    EXPECT_EQ(f.drawPiece(steps(0, 10, 11), std::vector<float>(11, 50.0f)), expected);
    for (const RecordedCall& call : f.canvas.callsOf(CanvasOp::Text)) {
        EXPECT_EQ(call.state.textColor, rgb(0, 0, 255));
        EXPECT_EQ(call.state.font.height, 10);
    }
    EXPECT_EQ(f.canvas.state().textColor, kBlack);
    EXPECT_EQ(f.canvas.state().font, FontSpec{});
}

TEST(ContourLabelPlotter, RunGoingLeftIsTurnedSoTheLabelReadsLeftToRight) {
    LabelFixture f;
    const std::vector<std::string> expected = {
        "M 100,50",    "L 90,50",     "M 30,50",     "T 36,44 1 0", "T 42,44 2 0", "T 48,44 . 0",
        "T 54,44 5 0", "T 60,44 0 0", "T 66,44 0 0", "M 78,50",     "L 80,50",     "L 90,50",
        "M 30,50",     "L 20,50",     "L 20,50",     "L 10,50",     "L 0,50"};
    EXPECT_EQ(f.drawPiece(steps(100, -10, 11), std::vector<float>(11, 50.0f)), expected);
}

TEST(ContourLabelPlotter, VerticalRunsTurnTheGlyphsByANinetyDegreeAngle) {
    struct Case {
        float from;
        float step;
        int escapement;
        int glyphX;
        int firstGlyphY;
    };
    for (const Case c : {Case{0, 10, 900, 56, 16}, Case{100, -10, -900, 44, 84}}) {
        LabelFixture f;
        f.drawPiece(std::vector<float>(11, 50.0f), steps(c.from, c.step, 11));
        const std::vector<RecordedCall> glyphs = f.canvas.callsOf(CanvasOp::Text);
        ASSERT_EQ(glyphs.size(), 6u);
        EXPECT_EQ(glyphs[0].points[0], (Point{c.glyphX, c.firstGlyphY}));
        for (const RecordedCall& g : glyphs) {
            EXPECT_EQ(g.state.font.escapement, c.escapement);
            EXPECT_EQ(g.points[0].x, c.glyphX);
        }
    }
}

TEST(ContourLabelPlotter, SharpBendFlushesTheRunAsPlainLine) {
    LabelFixture f;
    const std::vector<std::string> expected = {"M 0,50",  "L 10,50", "L 10,50", "L 20,50",
                                               "L 30,50", "L 30,60", "L 30,60", "L 30,70"};
    EXPECT_EQ(f.drawPiece({0, 10, 20, 30, 30, 30}, {50, 50, 50, 50, 60, 70}), expected);
}

TEST(ContourLabelPlotter, NoLabelOnPiecesShorterThanTheLabelDistance) {
    LabelFixture f;
    f.state.labelDistance = 1000.0f;
    const std::vector<std::string> drawn =
        f.drawPiece(steps(0, 10, 11), std::vector<float>(11, 50.0f));
    ASSERT_EQ(drawn.size(), 11u);
    EXPECT_EQ(drawn[0], "M 0,50");
    for (std::size_t k = 1; k < drawn.size(); ++k) {
        EXPECT_EQ(drawn[k], "L " + std::to_string(10 * k) + ",50");
    }
}

TEST(ContourLabelPlotter, EachPieceWaitsForItsOwnLabelDistance) {
    LabelFixture f;
    f.state.labelDistance = 60.0f;
    ContourLabelPlotter plotter(f.canvas, f.state, f.layout, f.fonts, 11);
    plotter.setLabel(formatContourLabel(f.canvas, f.state, f.fonts, 12.5f));
    const std::vector<float> xs = steps(0, 10, 11);
    const std::vector<float> ys(11, 50.0f);
    // 100 units: 60 of plain line, then a run of 40, too short for the label.
    plotter.piece(xs.data(), ys.data(), 11);
    plotter.piece(xs.data(), ys.data(), 11);
    EXPECT_TRUE(f.canvas.texts().empty());
}

} // namespace
} // namespace wysk
