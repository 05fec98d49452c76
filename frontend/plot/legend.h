#pragma once
// The color legend to the right of the map: one box per class, the lowest
// class at the top, each labelled with its lower bound.

#include <string>

namespace wysk {

class Canvas;
struct ProjectState;
struct ViewLayout;
struct ViewFonts;

// The label of a contour value: "%8.1e" in the C locale (two exponent
// digits), at most 8 characters (" 9.1e+02", "-9.1e+02").
std::string legendLabel(float value);

// Draws the boxes and labels with the legend font selected (savedFont
// selected back afterwards). Nothing is drawn without contour values.
void drawLegend(Canvas& canvas, const ProjectState& state, const ViewLayout& layout,
                ViewFonts& fonts);

} // namespace wysk
