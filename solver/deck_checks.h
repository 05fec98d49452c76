#pragma once
// Checks of a data set's values before anything is computed from them. Each
// throws DeckError naming the line and the columns of the offending field.
//
// Counts: no count may be negative; KINT must be at least 1 (it steps the
// output times); a grid run with output times must start at KBEGIN >= 1 (its
// tables begin at step 1); the storage a data set needs is limited
// (deck_limits.h). Divisors: n, R, dt, W (bounded width), H (bounded depth),
// Dx, Dy, Dz and, where it sets the result's unit, rhow must not be zero;
// dt must not be negative and a continuous release needs td >= 0, since both
// would make the release window reach before the first time step. Values
// that leave the solution without meaning: n and R must be positive, the
// velocity u must not be negative, nor the dispersivities aL, aT, aV and
// the molecular diffusion Dmn.

#include "solver/data_set.h"
#include "solver/derived_quantities.h"

namespace velmor {

// The integer record's counts (called right after that record is read).
void checkCounts(const DataSet& ds, RunKind kind);

// The point count of an observation-point deck, read on `line`.
void checkPointCount(const DataSet& ds, int count, int line);

// The values the formulas divide by, with the quantities derived from them.
void checkDivisors(const DataSet& ds, const DerivedQuantities& d);

// NGL of the first data set's integer record (after a blank became 64).
void checkGaussLegendrePoints(int NGL, int line);

} // namespace velmor
