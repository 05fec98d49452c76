#include "frontend/plot/color_contour.h"

#include <algorithm>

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
    const int ny = grid.ny;
    float xs[kMaxBandPoints];
    float ys[kMaxBandPoints];
    for (int b = 0; b < count; ++b) {
        const float lo = state.contourValues[static_cast<std::size_t>(b)];
        // The last band is closed at the grid maximum.
        const float hi =
            b + 1 < count ? state.contourValues[static_cast<std::size_t>(b) + 1] : state.cMax;
        for (int j = ny - 1; j >= 1; --j) {
            for (int i = 1; i < grid.nx; ++i) {
                CellCorners cell{{grid.x[i], grid.x[i + 1], grid.x[i + 1], grid.x[i]},
                                 {grid.y[j], grid.y[j], grid.y[j + 1], grid.y[j + 1]},
                                 {grid.c[(i - 1) * ny + j], grid.c[i * ny + j],
                                  grid.c[i * ny + j + 1], grid.c[(i - 1) * ny + j + 1]}};
                const float vmax = std::max({1e-20f, cell.v[0], cell.v[1], cell.v[2], cell.v[3]});
                const float vmin = std::min({1e20f, cell.v[0], cell.v[1], cell.v[2], cell.v[3]});
                if (lo > vmax || hi < vmin) {
                    continue;
                }
                const int n = bandPolygon(cell, lo, hi, xs, ys);
                if (n >= 3) {
                    fillCellPolygon(canvas, layout, state, xs, ys, n, b + 1);
                }
            }
        }
    }
    drawLegend(canvas, state, layout, fonts);
}

} // namespace wysk
