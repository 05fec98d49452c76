#pragma once
// When a well first reaches a limit (a drinking-water standard, say), and
// how high it gets. Between two computed times the concentration is taken
// to change linearly, so the first exceedance lies where the straight line
// from the last value below the limit to the first value at or above it
// crosses the limit; a limit reached exactly at a computed time gives that
// time, and one reached at the first time gives the first time.

#include <optional>
#include <vector>

#include "frontend/model/breakthrough.h"

namespace wysk {

struct WellExceedance {
    std::optional<float> firstTime; // none: never reached within the series
    float peak = 0.0f;              // the highest concentration
    float peakTime = 0.0f;          // the first time it is reached
    friend bool operator==(const WellExceedance&, const WellExceedance&) = default;
};

// For concentrations at times (equally many, at least one).
WellExceedance findExceedance(const std::vector<float>& times,
                              const std::vector<float>& concentrations, float limit);

// One entry per well of the series, in its order.
std::vector<WellExceedance> exceedanceTable(const Breakthrough& series, float limit);

} // namespace wysk
