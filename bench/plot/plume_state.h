#pragma once
// The benchmark grid: a smooth plume over the start-up window (0..750 x
// -50..50), falling off from 10000 at the source. matplotlib_contourf.py and
// contourpy_lines.py build the same field and the same levels.

#include <cmath>

#include "frontend/model/project_state.h"

namespace wysk::bench {

// nx x ny nodes with levelCount contour values in equal steps strictly
// between the grid's minimum and maximum.
inline ProjectState plumeState(int nx, int ny, int levelCount) {
    ProjectState state;
    state.nx = nx;
    state.ny = ny;
    state.resizeGrid();
    state.computeGridCoordinates();
    for (int i = 1; i <= nx; ++i) {
        for (int j = 1; j <= ny; ++j) {
            const double x = state.gridX[static_cast<std::size_t>(i)];
            const double y = state.gridY[static_cast<std::size_t>(j)];
            state.gridC[nodeIndex(i, j, ny)] = static_cast<float>(10000.0 * std::exp(-x / 300.0) *
                                                                  std::exp(-(y * y) / (200.0 + x)));
        }
    }
    state.scanConcentrationRange();
    state.contourCount = levelCount;
    state.computeContourLevels();
    state.hasResults = 1;
    return state;
}

} // namespace wysk::bench
