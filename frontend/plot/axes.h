#pragma once
// The frame, ticks, numbers and titles around every map.

#include "frontend/plot/canvas.h"

namespace wysk {

struct ProjectState;
struct ViewLayout;
struct ViewFonts;

// The closed outline left-top, right-top, right-bottom, left-bottom, left-top
// drawn with the current pen.
void drawFrame(Canvas& canvas, const Rect& frame);

// Draws the rectangle of plotFrame, eleven ticks with numbers down its left
// side (yMin at the top) and along its bottom, and the titles "Y" and "X",
// with labelFont turned back to angle 0. The tick positions truncate like the
// world-to-logical mapping, so the first and last ticks fall on the frame's
// edges. Leaves labelFont selected and the last label's box in
// fonts.lastLabelBox.
void drawAxes(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
              ViewFonts& fonts);

} // namespace wysk
