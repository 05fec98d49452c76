#pragma once
// The concentration-over-time plot (display kDisplaySeries): one curve per
// well against time, the wells' measured samples as dots on their curves,
// the limit as a dashed line, and a legend of the wells beside the frame.
//
//          Concentration over time at wells (VELMOR)
//        +-------------------------------+   --- MW-1
//   1000 |            ______...          |   --- MW-2
//        |         _/                    |   - - Limit 5
//     10 |- - - -/- - - - - - - - - - - -|
//        |     /                         |
//    0.1 +-------------------------------+
//        0    1000   2000   3000   4000
//                     Time
//
// The frame is the map's base frame, narrowed on the right where the
// legend's names need more room than the page margin has; the legend never
// lies over the curves. Lines are drawn with solid pens (the dashes of the
// limit as short segments), so every canvas and export format shows them.

#include "frontend/plot/canvas.h"

namespace wysk {

struct BreakthroughDisplay;
struct ViewLayout;
struct ViewFonts;

// The color of the curve of well number index (0-based); ten colors that
// stay apart on screen and on paper, then again from the first.
Color seriesColor(std::size_t index);
// The pen of that curve: solid for the first ten wells, dotted for the next
// ten, and so on, so that wells of the same color stay apart.
Pen seriesPen(std::size_t index);

// Draws the plot on the base frame of layout; a display without a series
// draws the bare frame.
void drawSeriesPlot(Canvas& canvas, const ViewLayout& layout, const BreakthroughDisplay& display,
                    ViewFonts& fonts);

} // namespace wysk
