#include "frontend/gis/polygon_ring.h"

#include <cstddef>

namespace wysk {

double ringArea(const std::vector<double>& x, const std::vector<double>& y) {
    // Relative to the first point, so that survey coordinates of millions
    // do not swamp the area of a small cell.
    const std::size_t n = x.size();
    double twice = 0.0;
    for (std::size_t k = 1; k + 1 < n; ++k) {
        twice += (x[k] - x[0]) * (y[k + 1] - y[0]) - (x[k + 1] - x[0]) * (y[k] - y[0]);
    }
    return 0.5 * twice;
}

bool ringContains(const PolygonRing& ring, double x, double y) {
    bool inside = false;
    const std::size_t n = ring.x.size();
    for (std::size_t k = 0, previous = n - 1; k < n; previous = k++) {
        const double xa = ring.x[previous];
        const double ya = ring.y[previous];
        const double xb = ring.x[k];
        const double yb = ring.y[k];
        if ((ya > y) != (yb > y) && x < xa + (y - ya) * (xb - xa) / (yb - ya)) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace wysk
