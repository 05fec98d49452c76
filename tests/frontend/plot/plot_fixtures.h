#pragma once
// Small project states for the drawing tests.

#include <cmath>
#include <vector>

#include "frontend/model/project_state.h"

namespace wysk::testing {

// A grid of nx x ny nodes on the window x0..x1, y0..y1 with the given node
// values, listed x-major as gridC holds them (node (i, j) at (i-1)*ny + j).
inline ProjectState stateWithGrid(int nx, int ny, float x0, float x1, float y0, float y1,
                                  const std::vector<float>& values) {
    ProjectState state;
    state.nx = nx;
    state.ny = ny;
    state.xMin = x0;
    state.xMax = x1;
    state.yMin = y0;
    state.yMax = y1;
    state.resizeGrid();
    state.computeGridCoordinates();
    for (std::size_t k = 0; k < values.size(); ++k) {
        state.gridC[k + 1] = values[k];
    }
    state.scanConcentrationRange();
    state.computeContourLevels();
    state.finishModelRun(kDomenicoRobins);
    return state;
}

// The start-up window with a smooth plume along the x axis: the values fall
// off from 10000 at the source like the Domenico-Robins field does.
inline ProjectState startUpWithPlume() {
    ProjectState state;
    std::vector<float> values;
    for (int i = 1; i <= state.nx; ++i) {
        for (int j = 1; j <= state.ny; ++j) {
            const double x = 750.0 * (i - 1) / (state.nx - 1);
            const double y = -50.0 + 100.0 * (j - 1) / (state.ny - 1);
            values.push_back(static_cast<float>(10000.0 * std::exp(-x / 300.0) *
                                                std::exp(-(y * y) / (200.0 + x))));
        }
    }
    return stateWithGrid(state.nx, state.ny, state.xMin, state.xMax, state.yMin, state.yMax,
                         values);
}

} // namespace wysk::testing
