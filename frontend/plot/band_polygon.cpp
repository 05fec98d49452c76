#include "frontend/plot/band_polygon.h"

#include <algorithm>
#include <cassert>

namespace wysk {

namespace {

// Where a level edge (both values equal) puts its crossing: just short of
// the edge's end, so that the polygon keeps its turning order.
constexpr float kLevelEdgeFraction = 0.9999f;

} // namespace

int bandPolygon(const CellCorners& cell, float lo, float hi, float* x, float* y,
                BandPointSource* sources) {
    int n = 0;
    for (int e = 0; e < 4; ++e) {
        const int next = (e + 1) % 4;
        const float a = cell.v[e];
        const float b = cell.v[next];
        const float d = b - a;
        if (lo <= a && a < hi) {
            x[n] = cell.x[e];
            y[n] = cell.y[e];
            if (sources != nullptr) {
                sources[n] = {static_cast<std::uint8_t>(e), BandPointKind::Corner};
            }
            ++n;
        }
        if ((a > hi && b > hi) || (a < lo && b < lo)) {
            continue;
        }
        // The thresholds in the order the edge meets them.
        const float first = d > 0.0f ? lo : hi;
        const float second = d > 0.0f ? hi : lo;
        const float low = std::min(a, b);
        const float high = std::max(a, b);
        for (const float t : {first, second}) {
            if (t < low || t > high) {
                continue;
            }
            const float f = d == 0.0f ? kLevelEdgeFraction : (t - a) / d;
            if (e % 2 == 0) {
                x[n] = cell.x[e] + f * (cell.x[next] - cell.x[e]);
                y[n] = cell.y[e];
            } else {
                x[n] = cell.x[e];
                y[n] = cell.y[e] + f * (cell.y[next] - cell.y[e]);
            }
            if (sources != nullptr) {
                sources[n] = {static_cast<std::uint8_t>(e),
                              t == lo ? BandPointKind::Lower : BandPointKind::Upper};
            }
            ++n;
        }
    }
    assert(n <= kMaxBandPoints);
    return n;
}

} // namespace wysk
