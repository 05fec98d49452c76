#pragma once
// The solver's output times for a breakthrough series. The observation-point
// run reports at time steps KT = KBEGIN, KBEGIN + KINT, ... up to KEND, at
// the times (KT - 1) * dt. Series times START + k * h (k = 0..COUNT - 1) are
// hit when dt = h / KINT and START is a whole number of steps dt:
//
//     0:5475:50     dt = 5475/49, KINT = 1, KBEGIN = 1
//     100:1000:10   dt = 100,     KINT = 1, KBEGIN = 2
//     150:1000:10   dt = h / 17,  KINT = 17, KBEGIN = 28  (START / h = 27/17)
//
// KINT is the smallest interval up to kMaxStepInterval that puts START on a
// step to within a thousandth of a step. Where none does, the interval
// kMaxStepInterval is taken and each time is moved to its nearest step, by
// at most h / (2 * kMaxStepInterval). The time step dt itself reaches the
// solver with the digits the deck keeps (five significant digits at least),
// so its times differ from the requested ones by a relative 5e-5 at most.

#include "frontend/model/result.h"
#include "frontend/model/series_times.h"

namespace wysk {

inline constexpr int kMaxStepInterval = 100;
// The step numbers travel in five-column fields of the deck.
inline constexpr int kMaxSolverStep = 99999;

struct SeriesSteps {
    int beginStep = 1;     // KBEGIN
    int endStep = 1;       // KEND
    int interval = 1;      // KINT
    double timeStep = 0.0; // dt
};

// Fails when the steps would pass kMaxSolverStep.
Result<SeriesSteps> mapSeriesSteps(const SeriesTimes& times);

} // namespace wysk
