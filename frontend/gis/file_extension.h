#pragma once
// The extension of a file name as the exports choose their format by it.

#include <string>

namespace wysk {

// ".tif" for "Plume.TIF": the last dot of the file name and what follows,
// in lower case; empty when the name has no dot.
std::string lowerCaseExtension(const std::string& path);

} // namespace wysk
