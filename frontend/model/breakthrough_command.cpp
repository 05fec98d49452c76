/*
 * Checks the times first, then the wells, and only then picks the model by solutionKind, so that
 * unusable input is refused before a curve is evaluated or a solver run started.
 */
#include "frontend/model/breakthrough_command.h"

#include "frontend/model/project_state.h"
#include "frontend/model/velmor_series.h"

namespace wysk {

Result<Breakthrough> computeBreakthrough(ProjectState& state,
                                         const std::vector<ObservationWell>& wells,
                                         const SeriesTimes& times, SolverProcess& process,
                                         const SolverSetup& setup, const SolverTick& tick) {
    const Status checked = checkSeriesTimes(times);
    if (!checked) {
        return Status::failure(
            "The concentration over time needs other times: " + checked.message() + ".");
    }
    if (wells.empty()) {
        return Status::failure("There are no wells to follow over time.");
    }
    if (state.solutionKind == kDomenicoRobins) {
        return drBreakthrough(state, wells, seriesTimeValues(times));
    }
    // A solutionKind other than kDomenicoRobins ends here, the one path that uses process, setup
    // and tick.
    return runVelmorSeries(state, wells, times, process, setup, tick);
}

} // namespace wysk
