#pragma once
// The transport case of the large benchmark runs, set directly on the
// numerics' parameters: a continuous chemical release from the box
// 0..10 x 40..60 x 0..2 on an aquifer 100 m wide, 1000 series terms,
// u = 0.5 m/day, Dx = 1, Dy = 0.1, Dz = 0.01 m^2/day, steps of one day and a
// discharge of 1000 days. The depth is unbounded.

#include "solver/numerics/transport_params.h"

namespace velmor {

inline TransportParams largeRunTransport() {
    TransportParams p;
    p.CASE = 2;
    p.IWIDTH = 1;
    p.W = 100.0;
    p.NMAX = 1000;
    p.INSTANT = 1;
    p.x1 = 0.0;
    p.x2 = 10.0;
    p.y1 = 40.0;
    p.y2 = 60.0;
    p.z1 = 0.0;
    p.z2 = 2.0;
    p.u = 0.5;
    p.Dx = 1.0;
    p.Dy = 0.1;
    p.Dz = 0.01;
    p.dt = 1.0;
    p.td = 1000.0;
    return p;
}

} // namespace velmor
