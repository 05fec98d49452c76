#pragma once
// The two Model commands once their parameter dialog was closed with OK:
// evaluate the model over the grid, refresh the value range and the
// automatic contour levels, and record the run.

#include "frontend/model/solver_run.h"

namespace wysk {

struct ProjectState;
class SolverProcess;

// Domenico-Robins, evaluated in process over the nx x ny grid.
void runDomenicoRobinsModel(ProjectState& state);

// VELMOR, by a grid run of the solver. Only a run that produced a new grid is
// recorded as a VELMOR solution; a failed run leaves the project as it was
// (apart from the time steps the deck was written with).
Status runVelmorModel(ProjectState& state, SolverProcess& process, const SolverSetup& setup,
                      const SolverTick& tick = {});

} // namespace wysk
