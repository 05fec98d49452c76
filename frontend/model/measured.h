#pragma once
// The measured-concentration command: the current model evaluated at every
// observation well, the error statistics, and the comparison plot.

#include "frontend/model/solver_run.h"

namespace wysk {

struct ProjectState;
class SolverProcess;

// Evaluates the model that produced the grid at the measured points:
// Domenico-Robins in process, VELMOR by an observation-point run of the
// solver. Then hasComparison = 1 and the display shows the measured-versus-
// calculated plot. Without points (measuredCount 0 or below) the statistics
// are 0 and the plot has no points. A failed solver run changes nothing.
Status compareWithMeasured(ProjectState& state, SolverProcess& process, const SolverSetup& setup,
                           const SolverTick& tick = {});

// Sets measuredCount to count and resizes the five measured arrays; the
// points from the old count up to the new one start at (0, 0, 0) with
// measured and calculated concentrations 0.
void changeMeasuredCount(ProjectState& state, int count);

} // namespace wysk
