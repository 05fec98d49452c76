#pragma once
// The exported Windows bitmap: a 14-byte file header, a 40-byte information
// header, a 256-entry color table and 8-bit pixel rows, bottom row first,
// each row padded to a multiple of 4 bytes. The pixel rows start at offset
// 14 + 40 + 256 * 4 = 1078.

#include <vector>

class QImage;

namespace wysk {

// Bytes of the 8-bit bitmap of image, its colors reduced to the nearest
// entry of the color table: the 20 class colors, a 6 x 6 x 6 color cube and
// 20 greys.
std::vector<unsigned char> bmpFileBytes(const QImage& image);

} // namespace wysk
