#pragma once
// The drawing of the view's picture, in the order the view paints it: the
// frame fit and scales, the axes, then the map of the display mode or the
// observed-versus-calculated plot.

#include <string>

#include "frontend/plot/backdrop_drawing.h"
#include "frontend/plot/canvas.h"

namespace wysk {

struct ProjectState;
struct ViewLayout;
struct ViewFonts;

inline constexpr const char* kNothingToPlotMessage = "Nothing to plot. All values are zero!";

// The layout and fonts of a view shown on a page: the frame laid out on the
// page and the five fonts with their defaults; contourFontHeight takes the
// contour font's cell height.
void initializeView(ProjectState& state, Size page, ViewLayout& layout, ViewFonts& fonts);

// The layout step before a drawing: fits plotFrame to the scale setting,
// stores the scales in state and enables the readout when the drawing will
// show a map (contour lines, color map or color contour). Drawing itself
// never writes the project, so a repaint leaves the document as it was.
void layOutDrawing(ViewLayout& layout, ProjectState& state);

// Draws the picture of state.displayMode on the layout of layOutDrawing,
// over the backdrop pictures (none in the comparison display).
// Returns the message the view shows in a box once the drawing is done
// (kNothingToPlotMessage when the highest contour value is below 1e-30, or
// why a map cannot be drawn), or an empty string.
std::string drawView(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                     ViewFonts& fonts, const BackdropPictures& backdrops = {});

} // namespace wysk
