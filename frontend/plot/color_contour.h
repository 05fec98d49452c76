#pragma once
// The color contour: for every band between consecutive contour values (the
// last closed at cMax), the part of each cell inside the band, painted in the
// band's class color, followed by the legend. Band boundaries follow the
// contour values by linear interpolation along the cell edges.

namespace wysk {

class Canvas;
struct ProjectState;
struct ViewLayout;
struct ViewFonts;

// Paints band 0 over the whole grid, then band 1 and so on; within a band the
// cells row by row from the top row down. Draws the legend at the end.
void drawColorContour(Canvas& canvas, const ProjectState& state, const ViewLayout& layout,
                      ViewFonts& fonts);

} // namespace wysk
