#pragma once
// The concentration-over-time command once its times and wells are chosen:
// the curves of the model that produced the map, Domenico-Robins evaluated
// in process, VELMOR from one observation-point run of the solver. The
// window and the batch job both call it.

#include <vector>

#include "frontend/model/breakthrough.h"
#include "frontend/model/result.h"
#include "frontend/model/series_times.h"
#include "frontend/model/solver_run.h"

namespace wysk {

struct ProjectState;
class SolverProcess;

// Fails, saying why, for times that make no series, without wells, or when
// the solver run fails; the project is not changed (the solver is not
// started for Domenico-Robins).
Result<Breakthrough> computeBreakthrough(ProjectState& state,
                                         const std::vector<ObservationWell>& wells,
                                         const SeriesTimes& times, SolverProcess& process,
                                         const SolverSetup& setup, const SolverTick& tick = {});

} // namespace wysk
