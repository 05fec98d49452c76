#pragma once
// The Domenico-Robins solution: steady advection along x with dispersion in
// x, y and z from a continuous vertical rectangular source of width Y
// (centred on y = 0) and height Z, with retardation and first-order decay.
// The front end evaluates it itself, without the solver.
//
// Inputs come from the ProjectState: C0 = drC0, Y = drSourceWidth,
// Z = drSourceHeight, v = drVelocity, lambda = drDecay, Rf = drRetardation,
// the dispersivities, t = simulationTime and the grid window.

namespace wysk {

struct ProjectState;

// Complementary error function by the rational approximation of Abramowitz
// and Stegun 7.1.28, clamped to 2 at u <= -3 (or u not a number) and to 0 at
// u >= 3.
double drErfc(float u);
// 1 - drErfc(u).
double drErf(float u);

// Concentration at (x, y, z), at most C0; 0 for x below 1e-30. A
// retardation factor below 1 is raised to 1 and stored back into the state.
float drConcentration(ProjectState& state, float x, float y, float z);
// The same at time t instead of simulationTime.
float drConcentrationAt(ProjectState& state, float x, float y, float z, float t);

// Fills gridC for all nx * ny nodes of the grid window on the plane
// z = zValue; the grid arrays are sized and the node coordinates computed
// first.
void drEvaluateGrid(ProjectState& state);

// calculatedC at every measured point (each at its own z) and the error
// statistics of the comparison.
void drEvaluatePoints(ProjectState& state);

} // namespace wysk
