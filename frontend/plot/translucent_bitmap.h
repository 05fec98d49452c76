#pragma once
// A raster picture that may be see-through, as a vector backdrop becomes
// when it is rasterised for a metafile: transparent wherever the picture
// paints nothing, so that what was drawn before it shows there.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/plot/canvas.h"

namespace wysk {

// width x height pixels, rows from the top, each 0xAARRGGBB with red, green
// and blue already multiplied by the alpha (the form in which a metafile
// blends a bitmap over the page).
struct TranslucentBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // width * height, row after row
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    friend bool operator==(const TranslucentBitmap&, const TranslucentBitmap&) = default;
};

inline constexpr std::uint32_t alphaOf(std::uint32_t pixel) {
    return pixel >> 24;
}

// The smallest rectangle (right and bottom exclusive) holding every pixel
// that is not wholly transparent; none when the picture paints nothing.
std::optional<Rect> paintedPart(const TranslucentBitmap& bitmap);

// The pixels of part (inside the bitmap, right and bottom exclusive).
TranslucentBitmap croppedTo(const TranslucentBitmap& bitmap, const Rect& part);

// Every pixel fully opaque: the picture hides all that is under it.
bool isOpaque(const TranslucentBitmap& bitmap);

// The colors of the pixels, their alpha dropped (for an opaque picture,
// where they are the colors themselves).
Bitmap colorsOf(const TranslucentBitmap& bitmap);

} // namespace wysk
