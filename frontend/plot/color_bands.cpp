#include "frontend/plot/color_bands.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "frontend/plot/band_polygon.h"
#include "frontend/plot/contour_tracer.h"

namespace wysk {

void traceBandPolygons(const ContourGrid& grid, std::span<const float> levels, float top,
                       BandPolygonSink& sink) {
    const int nx = grid.nx;
    const int ny = grid.ny;
    const float* c = grid.c;
    // The value range of every cell, the largest taken from at least 1e-20
    // and the smallest from at most 1e20; computed once for all bands and
    // stored in visiting order (rows from the top down, each from the left),
    // so that every band scans the ranges front to back.
    const int columns = nx - 1;
    const int cells = nx >= 2 && ny >= 2 ? columns * (ny - 1) : 0;
    std::vector<float> cellMax(static_cast<std::size_t>(cells));
    std::vector<float> cellMin(static_cast<std::size_t>(cells));
    const auto visit = [&](int i, int j) {
        return static_cast<std::size_t>((ny - 1 - j) * columns + (i - 1));
    };
    for (int i = 1; i < nx; ++i) {
        for (int j = 1; j < ny; ++j) {
            const float v[4] = {c[(i - 1) * ny + j], c[i * ny + j], c[i * ny + j + 1],
                                c[(i - 1) * ny + j + 1]};
            cellMax[visit(i, j)] = std::max({1e-20f, v[0], v[1], v[2], v[3]});
            cellMin[visit(i, j)] = std::min({1e20f, v[0], v[1], v[2], v[3]});
        }
    }
    // The cells of one band that are not skipped, in visiting order.
    struct CellIndex {
        int i;
        int j;
    };
    std::vector<CellIndex> bandCells(static_cast<std::size_t>(cells));
    float xs[kMaxBandPoints];
    float ys[kMaxBandPoints];
    BandPointSource sources[kMaxBandPoints];
    const int count = static_cast<int>(levels.size());
    for (int b = 0; b < count; ++b) {
        const float lo = levels[static_cast<std::size_t>(b)];
        const float hi = b + 1 < count ? levels[static_cast<std::size_t>(b) + 1] : top;
        // Collected without a branch per cell: most cells of a band are
        // skipped, in no pattern a branch predictor could follow.
        std::size_t kept = 0;
        for (int j = ny - 1; j >= 1; --j) {
            for (int i = 1; i < nx; ++i) {
                const std::size_t cell = visit(i, j);
                bandCells[kept] = {i, j};
                kept += static_cast<std::size_t>(!(lo > cellMax[cell]) & !(hi < cellMin[cell]));
            }
        }
        for (std::size_t k = 0; k < kept; ++k) {
            const auto [i, j] = bandCells[k];
            const CellCorners corners{
                {grid.x[i], grid.x[i + 1], grid.x[i + 1], grid.x[i]},
                {grid.y[j], grid.y[j], grid.y[j + 1], grid.y[j + 1]},
                {c[(i - 1) * ny + j], c[i * ny + j], c[i * ny + j + 1], c[(i - 1) * ny + j + 1]}};
            const int n = bandPolygon(corners, lo, hi, xs, ys, sources);
            if (n >= 3) {
                sink.polygon({b, i, j, &corners, xs, ys, sources, n});
            }
        }
    }
}

} // namespace wysk
