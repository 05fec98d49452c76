/*
 * Builds the list of wells from CSV rows, which are grouped by name or place, or from the
 * project's arrays, one well per point. Both ways keep the order of the input and number nameless
 * wells by position.
 */
#include "frontend/model/observation_wells.h"

#include <algorithm>
#include <cstddef>

#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"

namespace wysk {

namespace {

std::string numberedName(std::size_t index) {
    return "Well " + std::to_string(index + 1);
}

// Compares exactly, without a tolerance: 10 and 10.01 are two places.
bool samePlace(const ObservationWell& well, const MeasuredPoint& point) {
    return well.x == point.x && well.y == point.y && well.z == point.z;
}

} // namespace

Result<std::vector<ObservationWell>> wellsFromPoints(const std::vector<MeasuredPoint>& points) {
    std::vector<ObservationWell> wells;
    for (const MeasuredPoint& point : points) {
        // Names stay empty until all rows are grouped, so a nameless row can only join a nameless
        // well at its own place; the conflict below therefore concerns named wells alone.
        const auto found = std::find_if(wells.begin(), wells.end(), [&](const ObservationWell& w) {
            return point.well.empty() ? w.name.empty() && samePlace(w, point)
                                      : w.name == point.well;
        });
        if (found != wells.end() && !samePlace(*found, point)) {
            return Status::failure("well \"" + point.well + "\" stands at two places: (" +
                                   shortestText(found->x) + ", " + shortestText(found->y) + ", " +
                                   shortestText(found->z) + ") and (" + shortestText(point.x) +
                                   ", " + shortestText(point.y) + ", " + shortestText(point.z) +
                                   ")");
        }
        ObservationWell& well =
            found != wells.end()
                ? *found
                : wells.emplace_back(ObservationWell{point.well, point.x, point.y, point.z, {}});
        if (point.sampled) {
            well.samples.push_back({point.time, point.measured});
        }
    }
    for (std::size_t k = 0; k < wells.size(); ++k) {
        // A stable sort keeps samples of equal time in file order.
        std::stable_sort(wells[k].samples.begin(), wells[k].samples.end(),
                         [](const WellSample& a, const WellSample& b) { return a.time < b.time; });
        // Named wells count too: a nameless well in third position becomes "Well 3".
        if (wells[k].name.empty()) {
            wells[k].name = numberedName(k);
        }
    }
    return wells;
}

std::vector<ObservationWell> wellsFromProject(const ProjectState& state) {
    std::vector<ObservationWell> wells;
    // A negative count is taken as 0, which the cast would otherwise turn into a huge number.
    const auto count = static_cast<std::size_t>(std::max(state.measuredCount, 0));
    for (std::size_t k = 0; k < count && k < state.measuredX.size(); ++k) {
        wells.push_back(
            {numberedName(k), state.measuredX[k], state.measuredY[k], state.measuredZ[k], {}});
    }
    return wells;
}

} // namespace wysk
