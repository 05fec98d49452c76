/*
 * Places the map frame on the page, scales the grid window to it, and converts between world and
 * page coordinates both ways. layOutPage, fitPlotFrame and computeScales run in that order, as
 * each builds on the frame left by the one before. The mappings and the readout then combine
 * plotFrame with the scales kept in state. Scales of 0 mark a window without extent, and
 * readoutText tests for them before dividing.
 */
#include "frontend/plot/view_layout.h"

#include <cmath>

#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/logical_coordinate.h"

namespace wysk {

namespace {

// Limits index to 1..last; last must be at least 1, which readoutValue ensures by leaving early on
// grids with fewer than two nodes either way.
int clampIndex(int index, int last) {
    return index < 1 ? 1 : (index > last ? last : index);
}

} // namespace

ViewLayout layOutPage(Size page) {
    ViewLayout layout;
    layout.pageRect = {0, 0, page.width, page.height};
    // Right and bottom are found by subtraction, so opposite margins stay equal despite the
    // integer division: a width of 1100 gives 183 and 917.
    layout.baseFrame = {page.width / 6, page.height / 6, page.width - page.width / 6,
                        page.height - page.height / 6};
    layout.plotFrame = layout.baseFrame;
    return layout;
}

bool hasWindowExtent(const ProjectState& state) {
    return state.xMax != state.xMin && state.yMax != state.yMin;
}

void fitPlotFrame(ViewLayout& layout, const ProjectState& state) {
    const Rect& base = layout.baseFrame;
    layout.plotFrame = base;
    if (state.scaleMode != 1 || !hasWindowExtent(state)) {
        return;
    }
    const float dx = state.xMax - state.xMin;
    const float dy = state.yMax - state.yMin;
    const float k = state.yZoomFactor;
    const int w0 = base.right - base.left;
    const int h0 = base.bottom - base.top;
    // hFull is the height that the full width calls for, wFull the width that the full height
    // allows. For a 600 x 600 frame with dx 200 and dy 100, k = 1 gives 300 and 1200, so the frame
    // is lowered to 300; k = 4 gives 1200 and 300, so it is narrowed to 300.
    const int hFull = saturatedLogical(static_cast<float>(w0) * dy * k / dx);
    const int wFull = saturatedLogical(
        static_cast<float>(saturatedLogical(static_cast<float>(h0) * dx / dy)) / k);
    if (wFull < w0) {
        const int c = (base.left + base.right) / 2;
        // Half the width goes to each side of the centre, so an odd width loses one unit: 301
        // becomes 300.
        const int h = wFull / 2;
        layout.plotFrame.left = c - h;
        layout.plotFrame.right = c + h;
    } else {
        // The middle keeps its half unit until the edges are formed: with m = 500.5 and h = 150
        // they become 350 and 650.
        const double m = (base.top + base.bottom) * 0.5;
        const int h = hFull / 2;
        layout.plotFrame.top = saturatedLogical(m - h);
        layout.plotFrame.bottom = saturatedLogical(m + h);
    }
}

void computeScales(const ViewLayout& layout, ProjectState& state) {
    if (!hasWindowExtent(state)) {
        state.xScale = 0.0f;
        state.yScale = 0.0f;
        return;
    }
    const Rect& f = layout.plotFrame;
    state.xScale = static_cast<float>(f.right - f.left) / (state.xMax - state.xMin);
    state.yScale = static_cast<float>(f.bottom - f.top) / (state.yMax - state.yMin);
}

Point mapToLogical(const ViewLayout& layout, const ProjectState& state, float originX,
                   float originY, float x, float y) {
    const Rect& f = layout.plotFrame;
    // The frame edge is added before truncation, so a point 0.4 left of an edge at 183 lands on
    // 182, not on the edge.
    return {saturatedLogical(static_cast<float>(f.left) + (x - originX) * state.xScale),
            saturatedLogical(static_cast<float>(f.top) + (y - originY) * state.yScale)};
}

Point gridToLogical(const ViewLayout& layout, const ProjectState& state, float x, float y) {
    return mapToLogical(layout, state, state.xMin, state.yMin, x, y);
}

Point viewToLogical(const ViewLayout& layout, const ProjectState& state, float x, float y) {
    return mapToLogical(layout, state, state.viewXMin, state.viewYMin, x, y);
}

void plotPen(Canvas& canvas, const ViewLayout& layout, const ProjectState& state, float x, float y,
             int pen) {
    const Point p = gridToLogical(layout, state, x, y);
    if (pen == kPenUp) {
        canvas.moveTo(p);
    } else {
        canvas.lineTo(p);
    }
}

float readoutValue(const ProjectState& state, float x, float y) {
    if (state.nx < 2 || state.ny < 2) {
        return 0.0f;
    }
    // Nodes count from 1, hence the + 1; the limit nx - 1 keeps node i + 1 on the grid. With xMin
    // 0, gridDx 10 and nx 4, x = 25 gives i = 3, and x = 30 gives 4, cut back to 3.
    const int i = clampIndex(saturatedLogical((x - state.xMin) / state.gridDx) + 1, state.nx - 1);
    const int j = clampIndex(saturatedLogical((y - state.yMin) / state.gridDy) + 1, state.ny - 1);
    struct Node {
        int i;
        int j;
    };
    const Node nodes[4] = {{i, j}, {i, j + 1}, {i + 1, j}, {i + 1, j + 1}};
    float values[4];
    float distances[4];
    for (int n = 0; n < 4; ++n) {
        values[n] = state.gridC[nodeIndex(nodes[n].i, nodes[n].j, state.ny)];
        const float ex = state.gridX[static_cast<std::size_t>(nodes[n].i)] - x;
        const float ey = state.gridY[static_cast<std::size_t>(nodes[n].j)] - y;
        distances[n] = static_cast<float>(std::sqrt(static_cast<double>(ex * ex + ey * ey)));
    }
    // A point on a node must return here, as its distance of 0 would be a divisor below.
    for (int n = 0; n < 4; ++n) {
        if (distances[n] < 1e-30f) {
            return values[n];
        }
    }
    // Nearer nodes weigh more: values 10, 10, 40, 40 at distances 1, 1, 2, 2 give 60 / 3 = 20.
    float weighted = 0.0f;
    float weights = 0.0f;
    for (int n = 0; n < 4; ++n) {
        weighted += values[n] / distances[n];
        weights += 1.0f / distances[n];
    }
    return weighted / weights;
}

std::optional<std::string> readoutText(const ViewLayout& layout, const ProjectState& state,
                                       Point logical) {
    if (state.readoutEnabled != 1 || state.xScale == 0.0f || state.yScale == 0.0f) {
        return std::nullopt;
    }
    // The curves over time have no map position under the pointer.
    if (state.displayMode == kDisplaySeries) {
        return std::nullopt;
    }
    // Undoes gridToLogical, up to the fraction lost to truncation.
    const float x =
        static_cast<float>(logical.x - layout.plotFrame.left) / state.xScale + state.xMin;
    const float y =
        static_cast<float>(logical.y - layout.plotFrame.top) / state.yScale + state.yMin;
    // Stated as the negation of being inside, so a NaN coordinate, which fails every comparison,
    // gives no readout either.
    if (!(state.xMin < x && x < state.xMax && state.yMin < y && y < state.yMax)) {
        return std::nullopt;
    }
    const float c = readoutValue(state, x, y);
    return formatC("x=%8.2f,y=%8.2f,c=%8.2f", static_cast<double>(x), static_cast<double>(y),
                   static_cast<double>(c));
}

} // namespace wysk
