#pragma once
// The document's page from a sheet of paper: the printable width and height
// in whole millimetres, as hundredths of an inch (mm x 1000 / 254 in integer
// arithmetic). The view lays out its picture on that page.

#include <optional>
#include <string_view>

#include "frontend/plot/canvas.h"

namespace wysk {

Size pageOfMillimetres(int widthMm, int heightMm);

// "letter", "a4" or "a3", optionally followed by ",landscape": the page of
// that sheet with no margins, turned for landscape. None for another text.
std::optional<Size> pageOfPaperName(std::string_view name);

} // namespace wysk
