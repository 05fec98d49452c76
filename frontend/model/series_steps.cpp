/*
 * Converts evenly spaced series times into the solver's step numbers and step length, searching
 * for the smallest step interval that fits the start time.
 */
#include "frontend/model/series_steps.h"

#include <cmath>
#include <string>

namespace wysk {

Result<SeriesSteps> mapSeriesSteps(const SeriesTimes& times) {
    // Needs a count of at least 2 and an end after the start, or the divisions here fail.
    const double spacing = (static_cast<double>(times.end) - times.start) / (times.count - 1);
    const double startSteps = times.start / spacing; // START in steps of h
    int interval = kMaxStepInterval;
    for (int k = 1; k <= kMaxStepInterval; ++k) {
        const double steps = startSteps * k;
        if (std::fabs(steps - std::round(steps)) <= 1e-3) {
            interval = k;
            break;
        }
    }
    // For 150:1000:10, startSteps is 27/17 and interval 17, so before is 27 and last is 27 + 1 + 9
    // * 17 = 181.
    const double before = std::round(startSteps * interval); // steps before START
    const double last = before + 1.0 + static_cast<double>(times.count - 1) * interval;
    // Compared as a double, before the casts to int below could overflow.
    if (last > kMaxSolverStep) {
        return Status::failure("the times need " + std::to_string(static_cast<long long>(last)) +
                               " solver time steps, more than the deck's " +
                               std::to_string(kMaxSolverStep) +
                               "; let the series start at 0 or at a multiple of its spacing");
    }
    SeriesSteps steps;
    steps.interval = interval;
    steps.beginStep = static_cast<int>(before) + 1;
    steps.endStep = static_cast<int>(last);
    steps.timeStep = spacing / interval;
    return steps;
}

} // namespace wysk
