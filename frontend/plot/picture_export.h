#pragma once
// Off-screen drawing of the current picture into a file.

#include <string>

#include "frontend/plot/canvas.h"

namespace wysk {

struct ProjectState;

// Draws the picture of the current display mode exactly as the view's
// OnDraw does for an export: in plain target units, one logical page unit per
// pixel, from the page origin, no zoom or scrolling, clipped to clientSize.
// The format follows the extension of path: .png and .bmp (bitmap on a white
// background), .svg and .pdf (vector drawings). Returns an empty string on
// success, otherwise a message naming the file and what went wrong.
std::string exportPicture(ProjectState& state, const std::string& path, Size clientSize);

} // namespace wysk
