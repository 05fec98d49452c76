/*
 * Averages the four corner values of each grid cell, looks up the class of that mean among the
 * usable contour values and fills the whole cell in one color, so class boundaries follow cell
 * edges rather than interpolated lines.
 */
#include "frontend/plot/color_map.h"

#include "frontend/model/project_state.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/contour_tracer.h"
#include "frontend/plot/legend.h"

namespace wysk {

int cellClass(float mean, const float* values, int count) {
    int k = 0;
    for (int m = 1; m < count; ++m) {
        if (values[m - 1] <= mean && mean <= values[m]) {
            // There is no break, so a later match wins: with values 1, 2, 3 a mean of 2 matches m
            // = 1 and then m = 2, giving 2.
            k = m;
        }
    }
    // Strictly above the last value: a mean on the last value stays below.
    if (count > 0 && mean > values[count - 1]) {
        k = count;
    }
    return k;
}

void drawColorMap(Canvas& canvas, const ProjectState& state, const ViewLayout& layout,
                  ViewFonts& fonts) {
    const ContourGrid grid = contourGridOf(state);
    const int count = usableContourCount(state);
    const float* values = state.contourValues.data();
    const int ny = grid.ny;
    CellPolygonFiller filler(canvas, layout, state);
    for (int j = ny - 1; j >= 1; --j) {
        for (int i = 1; i < grid.nx; ++i) {
            // Nodes count from 1 and are stored column by column: with ny = 10, node (2, 3) is
            // c[13].
            const float v0 = grid.c[(i - 1) * ny + j];
            const float v1 = grid.c[i * ny + j];
            const float v2 = grid.c[i * ny + j + 1];
            const float v3 = grid.c[(i - 1) * ny + j + 1];
            const float mean = (v0 + v1 + v2 + v3) * 0.25f;
            const float xs[5] = {grid.x[i], grid.x[i + 1], grid.x[i + 1], grid.x[i], grid.x[i]};
            const float ys[5] = {grid.y[j], grid.y[j], grid.y[j + 1], grid.y[j + 1], grid.y[j]};
            filler.fill(xs, ys, 5, cellClass(mean, values, count));
        }
    }
    drawLegend(canvas, state, layout, fonts);
}

} // namespace wysk
