#pragma once
// Off-screen drawing of the current picture into a file.

#include <string>

#include "frontend/model/result.h"
#include "frontend/plot/backdrop_drawing.h"
#include "frontend/plot/canvas.h"

namespace wysk {

struct ProjectState;

// Draws the picture of the current display mode exactly as the view's
// OnDraw does for an export: in plain target units, one logical page unit per
// pixel, from the page origin, no zoom or scrolling, clipped to clientSize.
// The format follows the extension of path: .png and .bmp (bitmap on a white
// background), .svg and .pdf (vector drawings). A failure names the file
// and what went wrong.
// page is the document's page size in hundredths of an inch (850 x 1100
// without a printer); the view lays out its picture on it with the default
// fonts. When notice is given it receives the message the view would show in
// a box after drawing (such as "Nothing to plot. All values are zero!"), or
// an empty string; the file is written either way. A QGuiApplication must
// exist (text needs the font database).
// The backdrop pictures are drawn under the map as on the screen.
Status exportPicture(ProjectState& state, Size page, const std::string& path, Size clientSize,
                     std::string* notice = nullptr, const BackdropPictures& backdrops = {});

} // namespace wysk
