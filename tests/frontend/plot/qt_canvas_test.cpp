#include "frontend/plot/qt_canvas.h"

#include <QColor>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace wysk {
namespace {

// Draws on a white 100 x 100 image through a QtCanvas.
QImage drawn(const std::function<void(QtCanvas&)>& draw) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        QtCanvas canvas(painter);
        draw(canvas);
    }
    painter.end();
    return image;
}

QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xffffff;
}

constexpr QRgb kWhitePixel = 0xffffff;
constexpr QRgb kBlackPixel = 0x000000;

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

TEST(QtCanvas, LinesSetThePixelsTheyPassThrough) {
    const QImage image = drawn([](QtCanvas& c) {
        c.moveTo({10, 50});
        c.lineTo({90, 50});
        c.lineTo({90, 10});
    });
    EXPECT_EQ(at(image, 10, 50), kBlackPixel);
    EXPECT_EQ(at(image, 50, 50), kBlackPixel);
    EXPECT_EQ(at(image, 90, 30), kBlackPixel);
    EXPECT_EQ(at(image, 50, 49), kWhitePixel) << "a pen of width 0 is one pixel wide";
    EXPECT_EQ(at(image, 50, 51), kWhitePixel);
    EXPECT_EQ(at(image, 5, 50), kWhitePixel);
}

TEST(QtCanvas, EachLineKeepsThePenItWasDrawnWith) {
    const QImage image = drawn([](QtCanvas& c) {
        c.setPen({PenStyle::Solid, rgb(255, 0, 0)});
        c.moveTo({10, 50});
        c.lineTo({50, 50});
        c.setPen({PenStyle::Solid, rgb(0, 0, 255)});
        c.lineTo({90, 50});
        c.moveTo({10, 20});
        c.lineTo({90, 20});
    });
    EXPECT_EQ(at(image, 30, 50), 0xff0000u);
    EXPECT_EQ(at(image, 70, 50), 0x0000ffu);
    EXPECT_EQ(at(image, 50, 20), 0x0000ffu);
    EXPECT_EQ(at(image, 50, 35), kWhitePixel) << "a move draws nothing";
}

TEST(QtCanvas, DottedPenLeavesGaps) {
    const QImage image = drawn([](QtCanvas& c) {
        c.setPen({PenStyle::Dotted, kBlack});
        c.setBackgroundMode(BackgroundMode::Transparent);
        c.moveTo({10, 50});
        c.lineTo({90, 50});
    });
    const int dark = darkPixels(image, 10, 50, 90, 51);
    EXPECT_GT(dark, 10);
    EXPECT_LT(dark, 70);
}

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
        c.ellipse({65, 75, 75, 65}); // corners given bottom-up, as the dots are
    });
    EXPECT_EQ(at(image, 25, 25), 0xff0000u);
    EXPECT_EQ(at(image, 45, 25), kWhitePixel);
    EXPECT_EQ(at(image, 70, 70), kBlackPixel);
    EXPECT_EQ(at(image, 80, 70), kWhitePixel);
}

TEST(QtCanvas, InvertingTwiceRestoresThePicture) {
    const auto box = [](QtCanvas& c) {
        c.setMixMode(MixMode::Invert);
        c.setPen({PenStyle::Dotted, kBlack});
        c.moveTo({10, 10});
        c.lineTo({90, 10});
        c.lineTo({90, 90});
    };
    const QImage once = drawn(box);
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
    EXPECT_EQ(QFontInfo(toQFont(font)).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontInfo(toQFont(font)).pixelSize(), 22);
}

TEST(QtCanvas, TurnedTextKeepsItsExtentAndReadsUpwards) {
    FontSpec font;
    font.height = 20;
    Size flat;
    Size turned;
    const QImage image = drawn([&](QtCanvas& c) {
        c.setFont(font);
        flat = c.textExtent("WWW");
        font.escapement = 900;
        c.setFont(font);
        turned = c.textExtent("WWW");
        c.setBackgroundMode(BackgroundMode::Transparent);
        c.textOut({50, 90}, "WWW");
    });
    EXPECT_EQ(flat, turned) << "the extent is that of the unturned text";
    EXPECT_GT(flat.width, 30);
    EXPECT_GE(flat.height, 20);
    // Turned by 90 degrees about (50, 90) the text stands above that point,
    // within its height to the right of it.
    EXPECT_GT(darkPixels(image, 50, 90 - flat.width, 50 + flat.height, 90), 20);
    EXPECT_EQ(darkPixels(image, 0, 0, 48, 100), 0);
    EXPECT_EQ(darkPixels(image, 0, 92, 100, 100), 0);
}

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
        EXPECT_EQ(c.state().textColor, rgb(0, 0, 255));
        c.restore();
        EXPECT_EQ(c.state().textColor, kBlack);
        EXPECT_EQ(c.state().backgroundMode, BackgroundMode::Opaque);
    });
    int blue = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 60) {
                ++blue;
            }
        }
    }
    EXPECT_GT(blue, 10);
}

} // namespace
} // namespace wysk
