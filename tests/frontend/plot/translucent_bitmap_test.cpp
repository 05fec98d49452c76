/*
 * Checks how a bitmap with transparency is cut down to its painted part and turned into a plain
 * one. paintedPart finds the rectangle worth keeping, croppedTo copies it, isOpaque tells whether
 * any transparency is left in it, and colorsOf drops the alpha.
 */
#include "frontend/plot/translucent_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace wysk {
namespace {

// Pixels hold alpha in the top byte, 0 for transparent and 0xff for opaque, with the color in the
// lower three.
constexpr std::uint32_t kClear = 0;
constexpr std::uint32_t kFaint = 0x01010000u; // barely painted: still painted
constexpr std::uint32_t kBlue = 0xff0000ffu;

TEST(TranslucentBitmap, PaintedPartHoldsEveryPixelThatIsNotWhollyTransparent) {
    struct Case {
        const char* name;
        TranslucentBitmap bitmap;
        std::optional<Rect> painted;
    };
    // Rectangles exclude their right and bottom edges: the single pixel at (1, 1) gives {1, 1, 2,
    // 2}. Without a painted pixel there is no rectangle at all, rather than an empty one.
    const std::vector<Case> cases = {
        {"nothing painted", {3, 2, {kClear, kClear, kClear, kClear, kClear, kClear}}, {}},
        {"empty", {}, {}},
        {"one pixel", {3, 2, {kClear, kClear, kClear, kClear, kBlue, kClear}}, Rect{1, 1, 2, 2}},
        // The left edge comes from a later row than the top edge.
        {"scattered",
         {4,
          3,
          {kClear, kClear, kBlue, kClear, kClear, kClear, kClear, kClear, kFaint, kClear, kClear,
           kClear}},
         Rect{0, 0, 3, 3}},
        {"a faint corner", {2, 2, {kClear, kClear, kClear, kFaint}}, Rect{1, 1, 2, 2}},
        {"all painted", {2, 1, {kBlue, kFaint}}, Rect{0, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paintedPart(c.bitmap), c.painted) << c.name;
    }
}

TEST(TranslucentBitmap, CroppedPartKeepsItsPixelsAndTellsWhetherItIsOpaque) {
    // 3 x 3: the right column opaque, a see-through pixel at the centre.
    const TranslucentBitmap bitmap{3,
                                   3,
                                   {kClear, 0xff000001u, 0xff000002u, kClear, 0x80400000u,
                                    0xff000005u, kClear, kClear, 0xff000008u}};
    const TranslucentBitmap column = croppedTo(bitmap, {2, 0, 3, 3});
    EXPECT_EQ(column, (TranslucentBitmap{1, 3, {0xff000002u, 0xff000005u, 0xff000008u}}));
    EXPECT_TRUE(isOpaque(column));
    EXPECT_EQ(colorsOf(column), (Bitmap{1, 3, {0x000002u, 0x000005u, 0x000008u}}));
    // Columns 1 and 2 of rows 0 and 1 include the centre pixel with alpha 0x80, and that one pixel
    // is enough to make the block not opaque.
    const TranslucentBitmap block = croppedTo(bitmap, {1, 0, 3, 2});
    EXPECT_EQ(block,
              (TranslucentBitmap{2, 2, {0xff000001u, 0xff000002u, 0x80400000u, 0xff000005u}}));
    EXPECT_FALSE(isOpaque(block));
}

} // namespace
} // namespace wysk
