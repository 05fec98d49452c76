#pragma once
// Small project states, drawings and points shared by the drawing tests.

#include <cmath>
#include <ostream>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk::testing {

// A point in world coordinates, as the tests compare traced and filled
// outlines, printed as (x, y) in failure messages.
struct XY {
    float x;
    float y;
    friend bool operator==(const XY&, const XY&) = default;
};

inline void PrintTo(const XY& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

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

// A small grid drawn on a recording canvas: nx x ny nodes one world unit
// apart on the window 0..nx-1 x 0..ny-1 (also the view window), 100 logical
// units per world unit, the frame's top-left corner at (100, 100) with 100
// units of page right of and below it, and the two contour values lo and hi.
// The node values are listed x-major as gridC holds them.
struct SmallGridDrawing {
    SmallGridDrawing(int nx, int ny, const std::vector<float>& values, float lo, float hi) {
        state.nx = nx;
        state.ny = ny;
        state.xMin = state.viewXMin = 0.0f;
        state.xMax = state.viewXMax = static_cast<float>(nx - 1);
        state.yMin = state.viewYMin = 0.0f;
        state.yMax = state.viewYMax = static_cast<float>(ny - 1);
        state.gridX = {0};
        for (int i = 0; i < nx; ++i) {
            state.gridX.push_back(static_cast<float>(i));
        }
        state.gridY = {0};
        for (int j = 0; j < ny; ++j) {
            state.gridY.push_back(static_cast<float>(j));
        }
        state.gridC = {0};
        state.gridC.insert(state.gridC.end(), values.begin(), values.end());
        state.contourValues.assign(20, 0.0f);
        state.contourValues[0] = lo;
        state.contourValues[1] = hi;
        state.contourCount = 2;
        state.xScale = 100.0f;
        state.yScale = 100.0f;
        const int right = 100 + 100 * (nx - 1);
        const int bottom = 100 + 100 * (ny - 1);
        layout.pageRect = {0, 0, right + 100, bottom + 100};
        layout.plotFrame = {100, 100, right, bottom};
        fonts = createViewFonts(1100);
    }
    ProjectState state;
    ViewLayout layout;
    ViewFonts fonts;
    RecordingCanvas canvas;
};

} // namespace wysk::testing
