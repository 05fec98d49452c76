#pragma once
// A bounded-aquifer source series that did not converge within NMAX terms.
// The numerics only record the event; the listing writer prints the line in
// the order the events were recorded, so a parallel caller collects the
// events per work item and hands them over in the order of the serial loop.

#include <vector>

namespace velmor {

struct SeriesWarning {
    char axis;         // 'Y' for SERIESY, 'Z' for SERIESZ
    double coordinate; // y or z of the point
    double time;       // elapsed time t of the series
};

using SeriesWarnings = std::vector<SeriesWarning>;

} // namespace velmor
