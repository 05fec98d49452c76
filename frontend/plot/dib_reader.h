#pragma once
// The Windows bitmap (BMP or DIB file) of a backdrop map.
//
// The file is a 14-byte file header ("BM", file size, offset of the pixel
// rows) followed by the packed bitmap: an information header (40 bytes or
// longer, 32-bit width and height) or a core header (12 bytes, 16-bit width
// and height), the colour table (4-byte blue-green-red-reserved entries, or
// 3-byte entries after a core header), the pixel rows, bottom row first
// (top row first when the height is negative), each row padded to 4 bytes.
//
// The header, the colour table and the pixel rows are checked here, then
// Qt's image reader decodes the pixels.

#include <span>
#include <vector>

#include "frontend/model/result.h"
#include "frontend/plot/canvas.h"

namespace wysk {

inline constexpr const char* kCouldntLoadDibMessage = "Couldn't load DIB";
inline constexpr const char* kDibTooLargeMessage = "DIB is too large";

struct DibPicture {
    Bitmap bitmap; // top row first
    // The colour table as the palette of the picture: with an information
    // header its colors-used count of entries, or 2, 16 or 256 for 1, 4 or
    // 8 bits per pixel, and none for deeper pixels; with a core header 2,
    // 16 or 256 by depth.
    std::vector<Color> palette;
    int bitsPerPixel = 0;
};

// The picture of a BMP file's bytes. Fails with kDibTooLargeMessage when
// the width is negative or either side exceeds 2147483647 (a negative
// height is a top-down bitmap), and with kCouldntLoadDibMessage when the
// bytes are not a BMP file, or its header, colour table or pixel rows do
// not fit in them, or the pixels cannot be decoded.
Result<DibPicture> readDib(std::span<const unsigned char> file);

} // namespace wysk
