/*
 * Tests in turn that there is a result, enough nodes, enough storage and a proper window, and
 * reports the first failure. The node counts are tested before the casts to std::size_t, where a
 * negative count would become huge.
 */
#include "frontend/gis/export_grid.h"

#include <cmath>

#include "frontend/model/project_state.h"

namespace wysk {

Status checkExportableGrid(const ProjectState& s) {
    if (s.hasResults == 0) {
        return Status::failure("there is no concentration grid yet: run a model first");
    }
    if (s.nx < 2 || s.ny < 2) {
        return Status::failure("the grid needs at least 2 x 2 nodes for a map, not " +
                               std::to_string(s.nx) + " x " + std::to_string(s.ny));
    }
    const auto nx = static_cast<std::size_t>(s.nx);
    const auto ny = static_cast<std::size_t>(s.ny);
    // Nodes count from 1, so 3 x 3 nodes need at least 4 entries in gridX and 10 in gridC.
    if (s.gridX.size() <= nx || s.gridY.size() <= ny || s.gridC.size() <= nx * ny) {
        return Status::failure("the concentration grid does not hold " + std::to_string(s.nx) +
                               " x " + std::to_string(s.ny) + " nodes");
    }
    // Written as negated comparisons so that a NaN limit is refused too.
    if (!(s.xMax > s.xMin) || !(s.yMax > s.yMin) || !std::isfinite(s.xMax - s.xMin) ||
        !std::isfinite(s.yMax - s.yMin)) {
        return Status::failure("the grid window must run from a smaller to a larger x and y");
    }
    return Status();
}

} // namespace wysk
