#pragma once
// Breakthrough curves: the concentration at each observation well at a
// series of times, from the model that produced the map. At time 0 nothing
// has arrived anywhere: every concentration is 0.
//
// Domenico-Robins is evaluated in process at every time; VELMOR comes from
// one observation-point run of the solver (velmor_series.h).

#include <optional>
#include <vector>

#include "frontend/model/observation_wells.h"

namespace wysk {

struct ProjectState;

struct WellSeries {
    ObservationWell well;
    std::vector<float> concentrations; // one per time of the series
};

struct Breakthrough {
    int solutionKind = 0; // the model that computed it (kDomenicoRobins, kVelmor)
    std::vector<float> times;
    std::vector<WellSeries> wells;
    bool empty() const { return times.empty() || wells.empty(); }
};

// What the series display and the report show: the curves, the limit the
// concentrations are held against (a drinking-water standard, say) and
// whether the concentration axis is logarithmic. Computed on request and
// never saved with the project.
struct BreakthroughDisplay {
    Breakthrough series;
    std::optional<float> limit;
    bool logAxis = false;
};

// Domenico-Robins at every well and time.
Breakthrough drBreakthrough(ProjectState& state, const std::vector<ObservationWell>& wells,
                            const std::vector<float>& times);

} // namespace wysk
