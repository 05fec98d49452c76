#pragma once
// The page layout of the map view and the world-to-logical mapping that
// every map drawing uses.
//
// Logical coordinates are integer page units (hundredths of an inch), y
// growing downwards. The map frame sits one sixth of the page in from every
// edge; with the "Zoom factor in Y direction" scale setting it is narrowed or
// lowered so that y is exaggerated yZoomFactor times. World (x, y) maps to
//
//     X = plotFrame.left + (x - xMin) * xScale
//     Y = plotFrame.top  + (y - yMin) * yScale
//
// formed in single precision and truncated toward zero (saturatedLogical),
// so yMin lies on the top edge of the frame and yMax on the bottom edge. The scales themselves
// are fields of ProjectState (they travel in the project file).

#include <optional>
#include <string>

#include "frontend/plot/canvas.h"

namespace wysk {

struct ProjectState;

// Pen codes of plotPen: move to the point, or draw a line to it.
inline constexpr int kPenUp = 3;
inline constexpr int kPenDown = 2;

struct ViewLayout {
    Rect pageRect;  // 0, 0, pageWidth, pageHeight
    Rect baseFrame; // the map frame before the aspect fit
    Rect plotFrame; // the map frame in use
};

// pageRect, baseFrame (page/6 in from each edge, integer division) and
// plotFrame = baseFrame for a page of the given size.
ViewLayout layOutPage(Size page);

// True when the grid window has an extent in x and in y; without one the
// scales would be infinite and no map can be drawn.
bool hasWindowExtent(const ProjectState& state);

// The aspect fit of the scale setting: with scaleMode 1 plotFrame becomes
// baseFrame narrowed (or lowered) so that the plotted height-to-width ratio
// is yZoomFactor * (yMax - yMin) / (xMax - xMin), centred in baseFrame. With
// scaleMode 0, or a window without extent, plotFrame is baseFrame.
void fitPlotFrame(ViewLayout& layout, const ProjectState& state);

// state.xScale and state.yScale from plotFrame and the grid window.
void computeScales(const ViewLayout& layout, ProjectState& state);

// The mapping with an explicit world origin (xMin, yMin for lines and
// labels of the grid window, viewXMin, viewYMin for the color fills).
Point mapToLogical(const ViewLayout& layout, const ProjectState& state, float originX,
                   float originY, float x, float y);
// Origin xMin, yMin.
Point gridToLogical(const ViewLayout& layout, const ProjectState& state, float x, float y);
// Origin viewXMin, viewYMin.
Point viewToLogical(const ViewLayout& layout, const ProjectState& state, float x, float y);

// Moves to (pen kPenUp) or draws a line to (any other pen) the logical point
// of world point (x, y), grid-window origin.
void plotPen(Canvas& canvas, const ViewLayout& layout, const ProjectState& state, float x, float y,
             int pen);

// Concentration at world point (x, y): the value of a node of the containing
// cell that lies on the point, otherwise the inverse-distance mean of the
// cell's four nodes. The cell is limited to the grid, so points in the last
// column or row of cells use that cell.
float readoutValue(const ProjectState& state, float x, float y);

// The status-bar readout "x=%8.2f,y=%8.2f,c=%8.2f" for a logical point, or
// nothing when the readout is not enabled, the concentration over time is
// shown, or the point is not strictly inside the grid window.
std::optional<std::string> readoutText(const ViewLayout& layout, const ProjectState& state,
                                       Point logical);

} // namespace wysk
