/*
 * Reduces the measured-minus-calculated differences to mean, mean absolute and root-mean-square
 * error in one pass; differences of 1 and -3 give -1, 2 and sqrt(5).
 */
#include "frontend/model/statistics.h"

#include <cmath>
#include <cstddef>

#include "frontend/model/project_state.h"

namespace wysk {

void computeErrorStatistics(ProjectState& state) {
    float sum = 0.0f;
    float absSum = 0.0f;
    float squareSum = 0.0f;
    const int count = state.measuredCount;
    for (int k = 0; k < count; ++k) {
        const auto p = static_cast<std::size_t>(k);
        const float d = state.measuredC[p] - state.calculatedC[p];
        sum += d;
        absSum += std::fabs(d);
        squareSum += d * d;
    }
    // The loop has not run in this case, and returning here avoids dividing by zero.
    if (count <= 0) {
        state.meanError = state.meanAbsError = state.rmsError = 0.0f;
        return;
    }
    const auto n = static_cast<float>(count);
    state.meanError = sum / n;
    state.meanAbsError = absSum / n;
    state.rmsError = std::sqrt(squareSum / n);
}

} // namespace wysk
