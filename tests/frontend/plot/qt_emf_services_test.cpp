#include "frontend/plot/qt_emf_services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "frontend/plot/emf_records.h"
#include "frontend/plot/qt_canvas.h"

#include <QImage>
#include <QPainter>

namespace wysk {
namespace {

TEST(QtEmfServices, TextIsMeasuredAsTheScreenCanvasMeasuresIt) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QtCanvas screen(painter);
    for (const int escapement : {0, 900}) {
        FontSpec font;
        font.height = 24;
        font.escapement = escapement;
        screen.setFont(font);
        for (const std::string text : {"1.0e+03", "X", "Concentration (mg/L)"}) {
            const EmfTextLayout layout = qtTextLayout(font, utf16Text(text));
            EXPECT_EQ(layout.extent, screen.textExtent(text)) << text;
            ASSERT_EQ(layout.advances.size(), text.size()) << text;
            // The advances add up to the text's own advance, so a reader
            // that places each character ends where the drawing measured.
            EXPECT_EQ(std::accumulate(layout.advances.begin(), layout.advances.end(), 0),
                      layout.extent.width)
                << text;
            EXPECT_GT(layout.ascent, 0);
            EXPECT_LT(layout.ascent, layout.extent.height);
            EXPECT_GT(layout.characterHeight, layout.extent.height / 2);
            EXPECT_LE(layout.characterHeight, layout.extent.height);
        }
    }
}

TEST(QtEmfServices, SvgBitmapIsThePartAskedOfTheWholePictureTransparentWhereItPaintsNothing) {
    // Left half red, right half blue, below them a strip left bare.
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"60\" "
        "viewBox=\"0 0 100 60\"><rect x=\"0\" y=\"0\" width=\"50\" height=\"50\" "
        "fill=\"#ff0000\"/><rect x=\"50\" y=\"0\" width=\"50\" height=\"50\" "
        "fill=\"#0000ff\" fill-opacity=\"0.5\"/></svg>";
    // Drawn at 200 x 120; the part from x = 150 is all blue (half
    // transparent, premultiplied) over the bare strip from y = 100, the part
    // from x = 50 red up to x = 100.
    const TranslucentBitmap blue = qtSvgBitmap(svg, {200, 120}, {150, 0, 200, 120});
    ASSERT_EQ(blue.width, 50);
    ASSERT_EQ(blue.height, 120);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{49, 99}}) {
        const std::uint32_t p = blue.at(x, y);
        EXPECT_NEAR(alphaOf(p), 128, 1) << x << "," << y;
        EXPECT_EQ(p & 0xffffffu, alphaOf(p)) << "blue as strong as its alpha";
    }
    EXPECT_EQ(blue.at(0, 100), 0u);
    EXPECT_EQ(blue.at(49, 119), 0u);
    const TranslucentBitmap both = qtSvgBitmap(svg, {200, 120}, {50, 10, 150, 20});
    ASSERT_EQ(both.width, 100);
    EXPECT_EQ(both.at(10, 5), 0xffff0000u);
    EXPECT_EQ(both.at(90, 5) & 0xffff00u, 0u);
    EXPECT_TRUE(qtSvgBitmap("not an svg", {10, 10}, {0, 0, 10, 10}).empty());
}

} // namespace
} // namespace wysk
