#pragma once
// The enhanced metafile of a backdrop map, converted to SVG (libemf2svg) so
// that every canvas can play it into its placement rectangle.

#include <span>
#include <string>

#include "frontend/model/result.h"

namespace wysk {

// The SVG drawing of an enhanced metafile's bytes. Fails (with a message
// the window does not show) when the bytes do not begin with a metafile
// header or the conversion finds no picture in them.
Result<std::string> readEmf(std::span<const unsigned char> file);

} // namespace wysk
