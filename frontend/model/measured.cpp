/*
 * Brings the calculated values at the wells up to date by the model named in solutionKind, then
 * switches the display to the comparison and asks for a redraw. Also changes the number of wells.
 */
#include "frontend/model/measured.h"

#include <algorithm>
#include <cstddef>

#include "frontend/model/domenico_robins.h"
#include "frontend/model/project_state.h"
#include "frontend/model/statistics.h"

namespace wysk {

Status compareWithMeasured(ProjectState& s, SolverProcess& process, const SolverSetup& setup,
                           const SolverTick& tick) {
    if (s.measuredCount <= 0) {
        computeErrorStatistics(s);
    } else if (s.solutionKind == kDomenicoRobins) {
        drEvaluatePoints(s);
    } else {
        // Returning here on failure leaves hasComparison and displayMode untouched.
        const Status run = runVelmor(s, SolverRunKind::Points, process, setup, tick);
        if (!run) {
            return run;
        }
    }
    s.hasComparison = 1;
    s.displayMode = kDisplayComparison;
    if (s.onRedraw) {
        s.onRedraw();
    }
    return Status();
}

void changeMeasuredCount(ProjectState& s, int count) {
    // A negative old count is taken as 0, since it would become a huge index in the loop below.
    const int previous = std::max(s.measuredCount, 0);
    s.measuredCount = count;
    s.resizeMeasured();
    // Going from 3 to 5 wells clears indexes 3 and 4; a smaller count clears nothing.
    for (int k = previous; k < count; ++k) {
        const auto p = static_cast<std::size_t>(k);
        s.measuredX[p] = s.measuredY[p] = s.measuredZ[p] = 0.0f;
        s.measuredC[p] = s.calculatedC[p] = 0.0f;
    }
}

} // namespace wysk
