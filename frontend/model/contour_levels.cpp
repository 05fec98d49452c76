#include "frontend/model/contour_levels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/model/project_state.h"

namespace wysk {

std::vector<float> powerOfTenLevels(float cMin, float cMax) {
    std::vector<float> levels;
    if (!(cMax > 0.0f)) {
        return levels;
    }
    // From one decade above cMax downwards, so that a log10 rounded either
    // way at an exact power of ten still finds it; the smallest float ends
    // the search when cMin is at or below zero.
    const int highest = static_cast<int>(std::floor(std::log10(static_cast<double>(cMax)))) + 1;
    for (int k = highest; k >= -45 && levels.size() < static_cast<std::size_t>(kMostContourLevels);
         --k) {
        const auto level = static_cast<float>(std::pow(10.0, k));
        if (level < cMin || level == 0.0f) {
            break;
        }
        if (level <= cMax) {
            levels.push_back(level);
        }
    }
    std::reverse(levels.begin(), levels.end());
    return levels;
}

Status setContourLevels(ProjectState& state, const std::vector<float>& levels) {
    if (levels.empty() || levels.size() > static_cast<std::size_t>(kMostContourLevels)) {
        return Status::failure("there must be 1 to " + std::to_string(kMostContourLevels) +
                               " contour levels, not " + std::to_string(levels.size()));
    }
    state.contourCount = static_cast<int>(levels.size());
    state.resizeContourValues();
    std::copy(levels.begin(), levels.end(), state.contourValues.begin());
    return Status();
}

} // namespace wysk
