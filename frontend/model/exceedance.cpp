/*
 * Scans a breakthrough series once for its peak and for the time a limit is first met,
 * interpolating between computed times; the table repeats the scan for each well over the shared
 * times.
 */
#include "frontend/model/exceedance.h"

#include <cassert>
#include <cstddef>

namespace wysk {

WellExceedance findExceedance(const std::vector<float>& times,
                              const std::vector<float>& concentrations, float limit) {
    assert(!times.empty() && times.size() == concentrations.size());
    WellExceedance result;
    result.peak = concentrations.front();
    result.peakTime = times.front();
    for (std::size_t k = 0; k < times.size(); ++k) {
        const float c = concentrations[k];
        if (c > result.peak) {
            result.peak = c;
            result.peakTime = times[k];
        }
        if (result.firstTime || c < limit) {
            continue;
        }
        if (k == 0 || c == limit) {
            result.firstTime = times[k];
            continue;
        }
        // c[k - 1] < limit < c[k]: the crossing of the straight line.
        const double before = concentrations[k - 1];
        // The value before is below the limit, or firstTime would be set already, so the divisor
        // is above zero. With 2 at time 10, 6 at time 20 and limit 3 the fraction is 0.25 and the
        // time 12.5.
        const double fraction = (limit - before) / (static_cast<double>(c) - before);
        result.firstTime = static_cast<float>(times[k - 1] + fraction * (times[k] - times[k - 1]));
    }
    return result;
}

std::vector<WellExceedance> exceedanceTable(const Breakthrough& series, float limit) {
    std::vector<WellExceedance> table;
    for (const WellSeries& well : series.wells) {
        table.push_back(findExceedance(series.times, well.concentrations, limit));
    }
    return table;
}

} // namespace wysk
