#pragma once
// Error statistics of a comparison between measured and calculated
// concentrations at the observation wells.

namespace wysk {

struct ProjectState;

// meanError = sum(d) / n, meanAbsError = sum(|d|) / n, rmsError = sqrt(sum(d^2) / n)
// with d = measuredC - calculatedC over the n = measuredCount points, each
// running sum kept as a 32-bit float and accumulated in point order. Without
// points (measuredCount 0 or below) all three are 0.
void computeErrorStatistics(ProjectState& state);

} // namespace wysk
