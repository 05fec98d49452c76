#include "frontend/plot/color_contour.h"

#include <algorithm>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/band_polygon.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/contour_tracer.h"
#include "frontend/plot/legend.h"

namespace wysk {

void drawColorContour(Canvas& canvas, const ProjectState& state, const ViewLayout& layout,
                      ViewFonts& fonts) {
    const ContourGrid grid = contourGridOf(state);
    const int count = usableContourCount(state);
    const int nx = grid.nx;
    const int ny = grid.ny;
    const float* c = grid.c;
    // The value range of every cell, the largest taken from at least 1e-20
    // and the smallest from at most 1e20; computed once for all bands.
    const int cells = nx >= 2 && ny >= 2 ? (nx - 1) * (ny - 1) : 0;
    std::vector<float> cellMax(static_cast<std::size_t>(cells));
    std::vector<float> cellMin(static_cast<std::size_t>(cells));
    for (int i = 1; i < nx; ++i) {
        for (int j = 1; j < ny; ++j) {
            const float v[4] = {c[(i - 1) * ny + j], c[i * ny + j], c[i * ny + j + 1],
                                c[(i - 1) * ny + j + 1]};
            const auto cell = static_cast<std::size_t>((i - 1) * (ny - 1) + (j - 1));
            cellMax[cell] = std::max({1e-20f, v[0], v[1], v[2], v[3]});
            cellMin[cell] = std::min({1e20f, v[0], v[1], v[2], v[3]});
        }
    }
    CellPolygonFiller filler(canvas, layout, state);
    float xs[kMaxBandPoints];
    float ys[kMaxBandPoints];
    for (int b = 0; b < count; ++b) {
        const float lo = state.contourValues[static_cast<std::size_t>(b)];
        // The last band is closed at the grid maximum.
        const float hi =
            b + 1 < count ? state.contourValues[static_cast<std::size_t>(b) + 1] : state.cMax;
        for (int j = ny - 1; j >= 1; --j) {
            for (int i = 1; i < nx; ++i) {
                const auto cell = static_cast<std::size_t>((i - 1) * (ny - 1) + (j - 1));
                if (lo > cellMax[cell] || hi < cellMin[cell]) {
                    continue;
                }
                const CellCorners corners{{grid.x[i], grid.x[i + 1], grid.x[i + 1], grid.x[i]},
                                          {grid.y[j], grid.y[j], grid.y[j + 1], grid.y[j + 1]},
                                          {c[(i - 1) * ny + j], c[i * ny + j], c[i * ny + j + 1],
                                           c[(i - 1) * ny + j + 1]}};
                const int n = bandPolygon(corners, lo, hi, xs, ys);
                if (n >= 3) {
                    filler.fill(xs, ys, n, b + 1);
                }
            }
        }
    }
    drawLegend(canvas, state, layout, fonts);
}

} // namespace wysk
