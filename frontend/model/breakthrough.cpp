/*
 * Evaluates the model once per well and time, filling each well's curve in the order of times, so
 * that concentrations[k] belongs to times[k].
 */
#include "frontend/model/breakthrough.h"

#include "frontend/model/domenico_robins.h"
#include "frontend/model/project_state.h"

namespace wysk {

Breakthrough drBreakthrough(ProjectState& state, const std::vector<ObservationWell>& wells,
                            const std::vector<float>& times) {
    Breakthrough result{kDomenicoRobins, times, {}};
    result.wells.reserve(wells.size());
    for (const ObservationWell& well : wells) {
        WellSeries& series = result.wells.emplace_back(WellSeries{well, {}});
        series.concentrations.reserve(times.size());
        for (const float t : times) {
            // A zero, negative or NaN time gives 0 without a model call.
            series.concentrations.push_back(
                t > 0.0f ? drConcentrationAt(state, well.x, well.y, well.z, t) : 0.0f);
        }
    }
    return result;
}

} // namespace wysk
