#pragma once
// The observed-versus-calculated plot: each measured concentration against
// the model's concentration at the same well, with the line of perfect
// agreement and the error statistics below the frame.

namespace wysk {

class Canvas;
struct ProjectState;
struct ViewLayout;
struct ViewFonts;

// Draws in baseFrame with the current pen and brush. Both axes share the
// range of all observed and calculated values. Without measured points only
// the frame, the agreement line and the axes (0 to 1) are drawn.
void drawComparisonPlot(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                        ViewFonts& fonts);

} // namespace wysk
