/*
 * Finds the painted part of a see-through picture, cuts it out and reduces pixels to plain colors.
 * The functions share no state. A rectangle from paintedPart fits croppedTo as it stands, since
 * both take right and bottom as exclusive.
 */
#include "frontend/plot/translucent_bitmap.h"

#include <algorithm>

namespace wysk {

std::optional<Rect> paintedPart(const TranslucentBitmap& bitmap) {
    std::optional<Rect> part;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (alphaOf(bitmap.at(x, y)) == 0) {
                continue;
            }
            if (!part) {
                part = Rect{x, y, x + 1, y + 1};
                continue;
            }
            // Rows run from the top, so the first hit fixes top and only the sides need comparing:
            // hits at (3, 1) and (1, 2) give 1, 1, 4, 3.
            part->left = std::min(part->left, x);
            part->right = std::max(part->right, x + 1);
            part->bottom = y + 1;
        }
    }
    return part;
}

TranslucentBitmap croppedTo(const TranslucentBitmap& bitmap, const Rect& part) {
    TranslucentBitmap out{part.right - part.left, part.bottom - part.top, {}};
    out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            out.pixels.push_back(bitmap.at(x, y));
        }
    }
    return out;
}

bool isOpaque(const TranslucentBitmap& bitmap) {
    // A bitmap without pixels counts as opaque, because all_of is true for an empty range.
    return std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(),
                       [](std::uint32_t p) { return alphaOf(p) == 0xff; });
}

Bitmap colorsOf(const TranslucentBitmap& bitmap) {
    Bitmap out{bitmap.width, bitmap.height, {}};
    out.pixels.reserve(bitmap.pixels.size());
    for (const std::uint32_t p : bitmap.pixels) {
        out.pixels.push_back(p & 0xffffffu);
    }
    return out;
}

} // namespace wysk
