#pragma once
// The color map: every grid cell painted in the color of its mean value's
// class, followed by the legend.

namespace wysk {

class Canvas;
struct ProjectState;
struct ViewLayout;
struct ViewFonts;

// The class of a cell mean among count ascending contour values: m when
// values[m - 1] <= mean <= values[m] for the highest such m (a mean on a
// contour value goes to the upper class, except on the last one), count when
// mean > values[count - 1], otherwise 0.
int cellClass(float mean, const float* values, int count);

// Paints the cells row by row from the top row down, and draws the legend.
void drawColorMap(Canvas& canvas, const ProjectState& state, const ViewLayout& layout,
                  ViewFonts& fonts);

} // namespace wysk
