#include "solver/derived_quantities.h"

#include <cmath>
#include <limits>

namespace velmor {

namespace {

// The heat exchange of an unbounded depth acts through h' alone; the Biot
// number is then held at this stand-in for infinity.
constexpr double unboundedBiot = 1.0e32;
// Step k lies at (k - 1)*dt, so the discharge ends in step td/dt + 1; the
// extra 0.0001 keeps a td of a whole number of steps from falling one step
// short through rounding.
constexpr double dischargeStepMargin = 1.0001;

double pointPosition(double begin, double end) {
    return begin == end ? begin : 0.0;
}

// Truncation toward zero, saturated to the int range (a discharge time of
// many more steps than KEND only needs to exceed every step).
int truncated(double v) {
    constexpr double top = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double bottom = static_cast<double>(std::numeric_limits<int>::min());
    if (!(v < top)) {
        return std::isnan(v) ? 0 : std::numeric_limits<int>::max();
    }
    return v > bottom ? static_cast<int>(v) : std::numeric_limits<int>::min();
}

} // namespace

DerivedQuantities deriveQuantities(const DataSet& ds) {
    DerivedQuantities d;
    d.NDIS = truncated(ds.td / ds.dt + dischargeStepMargin);
    d.x0 = pointPosition(ds.x1, ds.x2);
    d.y0 = pointPosition(ds.y1, ds.y2);
    d.z0 = pointPosition(ds.z1, ds.z2);
    d.Q = ds.NRATE != 0 ? 1.0 : ds.Q;
    d.UNITF = 1.0 / ds.rhow;
    if (ds.CASE == 2) {
        d.UNITF = 1000.0;
    } else if (ds.CASE == 3) {
        d.UNITF = 1.0e6;
    }
    d.SRCDEN = 1.0;
    if (ds.x1 != ds.x2) {
        d.SRCDEN = d.SRCDEN * (1.0 / std::fabs(ds.x2 - ds.x1));
    }
    if (ds.y1 != ds.y2) {
        d.SRCDEN = d.SRCDEN * (1.0 / std::fabs(ds.y2 - ds.y1));
    }
    if (ds.z1 != ds.z2) {
        d.SRCDEN = d.SRCDEN * (1.0 / std::fabs(ds.z2 - ds.z1));
    }
    d.R = 1.0 + ds.rhob * ds.Kd / ds.n;
    d.u = ds.K * ds.J / (ds.n * d.R);
    d.DmPrime = ds.Dmn / (ds.n * d.R);
    d.Dz = ds.aV * d.u + d.DmPrime;
    d.Dx = ds.aL * d.u + d.DmPrime;
    d.hPrime = ds.he / (ds.n * d.R * d.Dz);
    d.Dy = ds.aT * d.u + d.DmPrime;
    d.Bi = ds.IDEPTH != 0 ? ds.H * d.hPrime : unboundedBiot;
    return d;
}

TransportParams transportParams(const DataSet& ds, const DerivedQuantities& d) {
    TransportParams p;
    p.CASE = ds.CASE;
    p.IWIDTH = ds.IWIDTH;
    p.IDEPTH = ds.IDEPTH;
    p.NMAX = ds.NMAX;
    p.INSTANT = ds.INSTANT;
    p.W = ds.W;
    p.H = ds.H;
    p.x1 = ds.x1;
    p.x2 = ds.x2;
    p.y1 = ds.y1;
    p.y2 = ds.y2;
    p.z1 = ds.z1;
    p.z2 = ds.z2;
    p.x0 = d.x0;
    p.y0 = d.y0;
    p.z0 = d.z0;
    p.R = d.R;
    p.u = d.u;
    p.Dx = d.Dx;
    p.Dy = d.Dy;
    p.Dz = d.Dz;
    p.he = ds.he;
    p.hPrime = d.hPrime;
    p.Bi = d.Bi;
    p.lambda = ds.lambda;
    p.dt = ds.dt;
    p.td = ds.td;
    return p;
}

} // namespace velmor
