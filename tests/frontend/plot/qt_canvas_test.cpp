/*
 * Draws through a QtCanvas onto small white images and checks the resulting pixels. Simple cases
 * probe chosen points or count dark pixels; the polygon cases paint the same shapes a second time
 * with the plain painter helpers of reference_painting.h and require that no pixel differs. The
 * drawing is passed as a callback to drawn or shiftedImage, which own the image and painter, so a
 * canvas lives just as long as its drawing. The later tests cover inversion, font size and
 * turning, text background, saved state and stretched bitmaps.
 */
#include "frontend/plot/qt_canvas.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "reference_painting.h"

namespace wysk {
namespace {

// Draws on a white 100 x 100 image through a QtCanvas.
QImage drawn(const std::function<void(QtCanvas&)>& draw) {
    QImage image(100, 100, QImage::Format_RGB32);
    // A new QImage has undefined contents, so without this fill the background checks would read
    // arbitrary pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The inner block destroys the canvas before painter.end(), so anything the canvas still
        // does on destruction meets an active painter.
        QtCanvas canvas(painter);
        draw(canvas);
    }
    painter.end();
    return image;
}

// Drops the alpha byte, which an RGB32 image reports as 0xff, so results compare directly with
// plain 0xRRGGBB values.
QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xffffff;
}

constexpr QRgb kWhitePixel = 0xffffff;
constexpr QRgb kBlackPixel = 0x000000;

// Counts pixels with a gray value below 128 in x0..x1-1, y0..y1-1. Saturated colors can count as
// dark too: pure red has gray 87. The box must stay inside the image.
int darkPixels(const QImage& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++count;
            }
        }
    }
    return count;
}

// Sets no pen, so it also fixes the default, a solid black one. The second lineTo goes on from the
// end of the first.
TEST(QtCanvas, LinesSetThePixelsTheyPassThrough) {
    const QImage image = drawn([](QtCanvas& c) {
        c.moveTo({10, 50});
        c.lineTo({90, 50});
        c.lineTo({90, 10});
    });
    EXPECT_EQ(at(image, 10, 50), kBlackPixel);
    EXPECT_EQ(at(image, 50, 50), kBlackPixel);
    EXPECT_EQ(at(image, 90, 30), kBlackPixel);
    // The rows directly above and below must stay pure white, which also rules out smoothed edges.
    EXPECT_EQ(at(image, 50, 49), kWhitePixel) << "a pen of width 0 is one pixel wide";
    EXPECT_EQ(at(image, 50, 51), kWhitePixel);
    EXPECT_EQ(at(image, 5, 50), kWhitePixel);
}

TEST(QtCanvas, EachLineKeepsThePenItWasDrawnWith) {
    const QImage image = drawn([](QtCanvas& c) {
        c.setPen({PenStyle::Solid, rgb(255, 0, 0)});
        c.moveTo({10, 50});
        c.lineTo({50, 50});
        // The pen changes in the middle of a connected line: the part up to x = 50 must stay red,
        // and the next lineTo still starts at (50, 50).
        c.setPen({PenStyle::Solid, rgb(0, 0, 255)});
        c.lineTo({90, 50});
        c.moveTo({10, 20});
        c.lineTo({90, 20});
    });
    EXPECT_EQ(at(image, 30, 50), 0xff0000u);
    EXPECT_EQ(at(image, 70, 50), 0x0000ffu);
    EXPECT_EQ(at(image, 50, 20), 0x0000ffu);
    // (50, 35) is the midpoint of the jump from (90, 50) to (10, 20), so a move that drew a line
    // would color it.
    EXPECT_EQ(at(image, 50, 35), kWhitePixel) << "a move draws nothing";
}

TEST(QtCanvas, DottedPenLeavesGaps) {
    const QImage image = drawn([](QtCanvas& c) {
        c.setPen({PenStyle::Dotted, kBlack});
        c.setBackgroundMode(BackgroundMode::Transparent);
        c.moveTo({10, 50});
        c.lineTo({90, 50});
    });
    // The box is one row high and 80 pixels wide. The loose bounds tell dots from a solid or a
    // missing line without fixing the dot pattern.
    const int dark = darkPixels(image, 10, 50, 90, 51);
    EXPECT_GT(dark, 10);
    EXPECT_LT(dark, 70);
}

// With right and bottom at 20 the outline runs through 10 and 19, one pixel short of the given
// edges.
TEST(QtCanvas, RectangleOutlineExcludesRightAndBottomEdges) {
    const QImage image = drawn([](QtCanvas& c) {
        c.setBrush({true, kWhite});
        c.rectangle({10, 10, 20, 20});
    });
    EXPECT_EQ(at(image, 10, 10), kBlackPixel);
    EXPECT_EQ(at(image, 19, 19), kBlackPixel);
    EXPECT_EQ(at(image, 20, 15), kWhitePixel);
    EXPECT_EQ(at(image, 15, 20), kWhitePixel);
    EXPECT_EQ(at(image, 15, 15), kWhitePixel) << "hollow brush";
}

TEST(QtCanvas, PolygonsAndEllipsesAreFilledWithTheBrush) {
    const QImage image = drawn([](QtCanvas& c) {
        c.setPen({PenStyle::Solid, rgb(255, 0, 0)});
        c.setBrush({false, rgb(255, 0, 0)});
        c.polygon({{10, 10}, {40, 10}, {40, 40}, {10, 40}});
        c.setBrush({false, kBlack});
        c.setPen({PenStyle::Solid, kBlack});
        // The top value is larger than the bottom one here, and the ellipse must still appear
        // around its centre (70, 70).
        c.ellipse({65, 75, 75, 65}); // corners given bottom-up, as the dots are
    });
    EXPECT_EQ(at(image, 25, 25), 0xff0000u);
    EXPECT_EQ(at(image, 45, 25), kWhitePixel);
    EXPECT_EQ(at(image, 70, 70), kBlackPixel);
    EXPECT_EQ(at(image, 80, 70), kWhitePixel);
}

// The corners of the rectangle x0..x1, y0..y1 as a polygon starting at
// corner start (0: top-left, then clockwise on the page) and walking
// clockwise (step 1) or counter-clockwise (step 3).
std::vector<Point> rectanglePolygon(int x0, int y0, int x1, int y1, int start, int step) {
    const Point ring[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    std::vector<Point> points;
    for (int k = 0; k < 4; ++k) {
        // Step 3 is one step back modulo 4: start 1 visits corners 1, 0, 3, 2, that is top-right,
        // top-left, bottom-left, bottom-right.
        points.push_back(ring[(start + k * step) % 4]);
    }
    return points;
}

// A 16 x 16 white image with the painter shifted by offset, drawn by draw.
QImage shiftedImage(QPoint offset, const std::function<void(QPainter&)>& draw,
                    QImage::Format format = QImage::Format_RGB32) {
    QImage image(16, 16, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The shift is in place before draw runs, so a canvas created inside draw meets a painter that
    // is already translated.
    painter.translate(offset);
    draw(painter);
    painter.end();
    return image;
}

TEST(QtCanvas, RectangularPolygonsCoverThePixelsOfTheGeneralFill) {
    // Every rectangle with corners in 2..7, lines and points included, from
    // every corner in both turning orders, unshifted and shifted by whole
    // pixels, on the 32-bit images that fill such rectangles as solid pixels
    // and on a grayscale one, which must draw them as polygons.
    const Color color = rgb(0, 125, 255);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_Grayscale8}) {
        // The second shift moves coordinates 2..7 to 5..10 across and 0..5 down, so every
        // rectangle still lies within the 16 x 16 image and no difference is lost by clipping.
        for (const QPoint offset : {QPoint(0, 0), QPoint(3, -2)}) {
            for (int x0 = 2; x0 <= 7; ++x0) {
                // Starting at x0 itself brings in zero width. Six coordinates give 21 ordered
                // pairs per axis, hence 441 rectangles for each format, shift, start corner and
                // turning order.
                for (int x1 = x0; x1 <= 7; ++x1) {
                    for (int y0 = 2; y0 <= 7; ++y0) {
                        for (int y1 = y0; y1 <= 7; ++y1) {
                            for (int start = 0; start < 4; ++start) {
                                for (const int step : {1, 3}) {
                                    const std::vector<Point> points =
                                        rectanglePolygon(x0, y0, x1, y1, start, step);
                                    // Binds offset and format once, so the canvas drawing and the
                                    // reference cannot be made under different conditions.
                                    const auto image =
                                        [&](const std::function<void(QPainter&)>& draw) {
                                            return shiftedImage(offset, draw, format);
                                        };
                                    const QImage drawn = image([&](QPainter& p) {
                                        QtCanvas c(p);
                                        // Pen and brush share one color, so outline and fill form
                                        // a single solid area that includes the right and bottom
                                        // edges.
                                        c.setPen({PenStyle::Solid, color});
                                        c.setBrush({false, color});
                                        c.polygon(points);
                                    });
                                    const QImage reference = image([&](QPainter& p) {
                                        testing::drawReferencePolygon(
                                            p, points, {PenStyle::Solid, color}, color);
                                    });
                                    // An assertion, so the test stops at the first mismatch and
                                    // does not report thousands of them.
                                    ASSERT_EQ(testing::differingPixels(drawn, reference), 0)
                                        << x0 << "," << y0 << " - " << x1 << "," << y1 << " from "
                                        << start << " step " << step << " shift " << offset.x()
                                        << " format " << format;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// Each case breaks one condition for filling a rectangle as solid pixels: pen and brush of one
// color, an outline, plain copying, an unscaled painter. The result must equal the polygon
// drawing.
TEST(QtCanvas, RectanglesThatAreNotSolidPixelsAreDrawnAsPolygons) {
    const Color red = rgb(255, 0, 0);
    const Color blue = rgb(0, 0, 255);
    // The fill of the 2..6 square ends at 5, so the end pixel at 6 is touched by the outline alone
    // and stays white without one.
    struct Case {
        const char* name;
        Pen pen;
        MixMode mix;
        int scale;
        QRgb corner; // the top-left corner pixel, on the outline
        QRgb end;    // the bottom-right corner pixel, on the outline only
    };
    const Case cases[] = {
        {"outline in another color",
         {PenStyle::Solid, red},
         MixMode::Copy,
         1,
         0xff0000u,
         0xff0000u},
        {"without outline", {PenStyle::None, blue}, MixMode::Copy, 1, 0x0000ffu, kWhitePixel},
        // The outline inverts the fill back to white where the two overlap.
        {"inverting", {PenStyle::Solid, blue}, MixMode::Invert, 1, kWhitePixel, 0x0000ffu},
        {"scaled painter", {PenStyle::Solid, blue}, MixMode::Copy, 2, 0x0000ffu, 0x0000ffu},
    };
    const std::vector<Point> points = rectanglePolygon(2, 2, 6, 6, 0, 1);
    for (const Case& c : cases) {
        // The scale is set before the canvas is constructed, and the same wrapper serves the
        // reference.
        const auto scaled = [&](const std::function<void(QPainter&)>& draw) {
            return shiftedImage({0, 0}, [&](QPainter& p) {
                p.scale(c.scale, c.scale);
                draw(p);
            });
        };
        const QImage drawn = scaled([&](QPainter& p) {
            QtCanvas canvas(p);
            canvas.setPen(c.pen);
            canvas.setBrush({false, blue});
            canvas.setMixMode(c.mix);
            canvas.polygon(points);
        });
        const QImage reference = scaled([&](QPainter& p) {
            // This operation yields NOT(source XOR destination). Blue on white gives blue, and
            // blue on that blue gives white, which explains the white corner and the blue end
            // pixel of the inverting case.
            if (c.mix == MixMode::Invert) {
                p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
            }
            testing::drawReferencePolygon(p, points, c.pen, blue);
        });
        // The fixed expectations stand beside the comparison, because a mistake shared by canvas
        // and reference would leave no difference between the two images. Positions are multiplied
        // by the scale: 2, 4 and 6 become 4, 8 and 12.
        EXPECT_EQ(at(drawn, 2 * c.scale, 2 * c.scale), c.corner) << c.name;
        EXPECT_EQ(at(drawn, 4 * c.scale, 4 * c.scale), 0x0000ffu) << c.name;
        EXPECT_EQ(at(drawn, 6 * c.scale, 6 * c.scale), c.end) << c.name;
        EXPECT_EQ(testing::differingPixels(drawn, reference), 0) << c.name;
    }
}

// Neighbouring rectangles of one color may be painted together only if the picture stays the same
// as when they are painted one after another. The cases put another color, another shape or an
// overlap between candidates for joining.
TEST(QtCanvas, JoinedRectanglesAreDrawnInTheirPlaceInTheSequence) {
    const Color red = rgb(255, 0, 0);
    const Color blue = rgb(0, 0, 255);
    struct Shape {
        std::vector<Point> points;
        Color color;
    };
    const auto box = [](int x0, int y0, int x1, int y1) {
        return rectanglePolygon(x0, y0, x1, y1, 0, 1);
    };
    const std::vector<Point> triangle = {{1, 1}, {12, 3}, {4, 12}};
    struct Case {
        const char* name;
        std::vector<Shape> shapes;
    };
    // In the first case blue covers x = 4..6 and the last red box begins at 6. At (6, 3) the later
    // red must win, while (5, 3) stays blue; joining that box to the earlier red row, or painting
    // it too soon, would change one of them.
    const Case cases[] = {
        {"a row, crossed, then continued",
         {{box(2, 2, 5, 5), red},
          {box(5, 2, 9, 5), red},
          {box(4, 1, 6, 8), blue},
          {box(6, 2, 8, 5), red}}},
        {"a column, then an overlapping one",
         {{box(2, 2, 5, 4), red}, {box(2, 5, 5, 9), red}, {box(2, 3, 5, 12), blue}}},
        {"apart on the same rows, overlapping on them",
         {{box(2, 2, 3, 4), red}, {box(5, 2, 6, 4), red}, {box(1, 2, 4, 4), red}}},
        {"a polygon between rectangles",
         {{box(2, 2, 9, 9), red}, {triangle, blue}, {box(9, 2, 12, 9), red}}},
        {"a color change between neighbours",
         {{box(2, 2, 5, 5), red}, {box(5, 2, 9, 5), blue}, {box(9, 2, 12, 5), red}}},
    };
    for (const Case& c : cases) {
        const QImage drawn = shiftedImage({0, 0}, [&](QPainter& p) {
            QtCanvas canvas(p);
            for (const Shape& s : c.shapes) {
                // Pen and brush change together, so every shape is a solid area in its own color,
                // like its reference.
                canvas.setPen({PenStyle::Solid, s.color});
                canvas.setBrush({false, s.color});
                canvas.polygon(s.points);
            }
            // A line drawn last lies over every rectangle before it.
            canvas.setPen({PenStyle::Solid, kBlack});
            canvas.moveTo({0, 4});
            canvas.lineTo({15, 4});
        });
        const QImage reference = shiftedImage({0, 0}, [&](QPainter& p) {
            for (const Shape& s : c.shapes) {
                testing::drawReferencePolygon(p, s.points, {PenStyle::Solid, s.color}, s.color);
            }
            // The reference needs the same closing line, or row 4 would differ in every case.
            p.setPen(testing::onePixelPen(kBlack));
            p.drawPolyline(QPolygon({QPoint(0, 4), QPoint(15, 4)}));
        });
        EXPECT_EQ(testing::differingPixels(drawn, reference), 0) << c.name;
    }
}

TEST(QtCanvas, InvertingTwiceRestoresThePicture) {
    // The moveTo at the start matters for the second pass: the dots begin at the same point again
    // and so fall on the same pixels, where they cancel.
    const auto box = [](QtCanvas& c) {
        c.setMixMode(MixMode::Invert);
        c.setPen({PenStyle::Dotted, kBlack});
        c.moveTo({10, 10});
        c.lineTo({90, 10});
        c.lineTo({90, 90});
    };
    const QImage once = drawn(box);
    // Proves that the first pass drew something; otherwise the check for a restored picture would
    // pass on a blank image.
    EXPECT_GT(darkPixels(once, 10, 10, 91, 11), 10) << "white inverts to black";
    const QImage twice = drawn([&](QtCanvas& c) {
        box(c);
        box(c);
    });
    EXPECT_EQ(darkPixels(twice, 0, 0, 100, 100), 0);
}

TEST(QtCanvas, TimesNewRomanResolvesToLiberationSerif) {
    FontSpec font;
    font.height = 22;
    // QFontInfo tells which font was really matched, whereas QFont would repeat the requested
    // family. The test therefore depends on Liberation Serif being installed.
    EXPECT_EQ(QFontInfo(toQFont(font)).family(), QStringLiteral("Liberation Serif"));
}

TEST(QtCanvas, FontHeightIsTheCellHeight) {
    // Times New Roman and Liberation Serif have a cell (ascent plus descent)
    // of 2268/2048 em and digits half an em wide: a 22-unit cell is a
    // character height of 19.9 units, ten digits about 99 units wide.
    FontSpec font;
    font.height = 22;
    Size digits;
    // The returned image is dropped; the canvas is needed only to measure the text.
    drawn([&](QtCanvas& c) {
        c.setFont(font);
        digits = c.textExtent("0000000000");
    });
    EXPECT_EQ(digits.height, 22);
    EXPECT_NEAR(digits.width, 99, 2);
    QImage image(100, 100, QImage::Format_RGB32);
    // The font and its metrics are made for the same image, so both use that device's resolution.
    // The metrics are fractional, hence the tolerance.
    const QFontMetricsF metrics(toQFont(font, &image), &image);
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 22.0, 0.5);
}

TEST(QtCanvas, TurnedTextKeepsItsExtentAndReadsUpwards) {
    FontSpec font;
    font.height = 20;
    Size flat;
    Size turned;
    const QImage image = drawn([&](QtCanvas& c) {
        c.setFont(font);
        flat = c.textExtent("WWW");
        // Escapement is counted in tenths of a degree, and the changed spec takes effect through
        // the second setFont.
        font.escapement = 900;
        c.setFont(font);
        turned = c.textExtent("WWW");
        // Keeps the text background unpainted, so the counts below concern the glyphs alone.
        c.setBackgroundMode(BackgroundMode::Transparent);
        c.textOut({50, 90}, "WWW");
    });
    EXPECT_EQ(flat, turned) << "the extent is that of the unturned text";
    EXPECT_GT(flat.width, 30);
    EXPECT_GE(flat.height, 20);
    // Turned by 90 degrees about (50, 90) the text stands above that point,
    // within its height to the right of it.
    EXPECT_GT(darkPixels(image, 50, 90 - flat.width, 50 + flat.height, 90), 20);
    // Two pixels next to the base point are left out here and in the check below it, as room for
    // glyph edges.
    EXPECT_EQ(darkPixels(image, 0, 0, 48, 100), 0);
    EXPECT_EQ(darkPixels(image, 0, 92, 100, 100), 0);
}

// Relies on the default background, opaque and white, which must cover the black area under the
// text box.
TEST(QtCanvas, OpaqueTextHidesWhatLiesUnderItsBox) {
    FontSpec font;
    font.height = 20;
    Size extent;
    const QImage image = drawn([&](QtCanvas& c) {
        c.setBrush({false, kBlack});
        c.polygon({{0, 0}, {99, 0}, {99, 99}, {0, 99}});
        c.setFont(font);
        extent = c.textExtent("..");
        c.textOut({20, 20}, "..");
    });
    // Periods leave most of their cell white on the opaque background.
    EXPECT_EQ(at(image, 21, 21), kWhitePixel);
    // Two pixels to the right of the measured extent the black must be untouched, so the box may
    // not reach far beyond the text.
    EXPECT_EQ(at(image, 20 + extent.width + 2, 21), kBlackPixel);
}

TEST(QtCanvas, TextColorAndSavedState) {
    FontSpec font;
    font.height = 40;
    const QImage image = drawn([&](QtCanvas& c) {
        c.setFont(font);
        c.save();
        c.setTextColor(rgb(0, 0, 255));
        c.setBackgroundMode(BackgroundMode::Transparent);
        c.textOut({10, 10}, "I");
        // Checked inside the callback, because the canvas and its state are gone once drawn
        // returns.
        EXPECT_EQ(c.state().textColor, rgb(0, 0, 255));
        c.restore();
        EXPECT_EQ(c.state().textColor, kBlack);
        EXPECT_EQ(c.state().backgroundMode, BackgroundMode::Opaque);
    });
    int blue = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Smoothed glyph edges mix blue with the white paper, which raises red; the limit on
            // red keeps the count to nearly pure blue.
            if (c.blue() > 200 && c.red() < 60) {
                ++blue;
            }
        }
    }
    EXPECT_GT(blue, 10);
}

// A 2 x 2 bitmap stretched into 40 x 40 keeps its four pure colors in
// quadrants (no blending at the seams), and a target given right-to-left and
// bottom-to-top draws it mirrored.
TEST(QtCanvasBitmap, StretchesWithoutBlendingAndMirrorsReversedTargets) {
    // Pixels are listed row by row from the top: red and green above, blue and black below.
    const Bitmap bitmap{2, 2, {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(0, 0, 0)}};
    struct Case {
        Rect target;
        QRgb topLeft, topRight, bottomLeft, bottomRight;
    };
    // The target is left, top, right, bottom. Swapping both pairs puts the last source pixel,
    // black, at the top left; swapping top and bottom alone puts blue there.
    const Case cases[] = {
        {{10, 10, 50, 50}, 0xff0000, 0x00ff00, 0x0000ff, 0x000000},
        {{50, 50, 10, 10}, 0x000000, 0x0000ff, 0x00ff00, 0xff0000},
        {{10, 50, 50, 10}, 0x0000ff, 0x000000, 0xff0000, 0x00ff00},
    };
    for (const Case& c : cases) {
        const QImage image = drawn([&](QtCanvas& canvas) { canvas.drawBitmap(bitmap, c.target); });
        EXPECT_EQ(at(image, 10, 10), c.topLeft);
        // A source pixel becomes 20 x 20, so the first column covers x = 10..29 and the second
        // 30..49. Probing 29 and 30 would expose blending or a seam that is off by one.
        EXPECT_EQ(at(image, 29, 10), c.topLeft);
        EXPECT_EQ(at(image, 30, 10), c.topRight);
        EXPECT_EQ(at(image, 49, 49), c.bottomRight);
        EXPECT_EQ(at(image, 10, 30), c.bottomLeft);
        // The far edges are exclusive, also for reversed targets: 49 is the last painted
        // coordinate, and 50 and 9 stay white.
        EXPECT_EQ(at(image, 50, 50), kWhitePixel);
        EXPECT_EQ(at(image, 9, 9), kWhitePixel);
    }
}

} // namespace
} // namespace wysk
