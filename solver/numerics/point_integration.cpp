#include "solver/numerics/direction_factors.h"
#include "solver/numerics/time_integration.h"

#include <cassert>
#include <cmath>

namespace velmor {

namespace {

// An instantaneous release observed at the first time step is taken a
// hundredth of a step after the release (deliberate, as in the grid run).
constexpr double firstStepFraction = 0.01;

bool insideOrAt(double c, double begin, double end) {
    return begin == end ? c == begin : (begin <= c && c <= end);
}

double pointYFactor(double y, double tau, const TransportParams& p, const EigenData& e,
                    SeriesWarnings& warnings) {
    if (tau < 0.0) {
        return 0.0;
    }
    const bool point = p.y1 == p.y2;
    if (p.IWIDTH == 0) {
        const double Y = yFactorInfinite(y, tau, p);
        return insideOrAt(y, p.y1, p.y2) ? 1.0 : Y;
    }
    const double Y = yFactorFinite(y, tau, p, e, warnings);
    return point && y == p.y0 ? 1.0 : Y;
}

double pointZFactor(double z, double tau, const TransportParams& p, const EigenData& e,
                    SeriesWarnings& warnings) {
    if (tau < 0.0) {
        return 0.0;
    }
    if (p.IDEPTH == 0) {
        const double Z = zFactorInfinite(z, tau, p);
        return insideOrAt(z, p.z1, p.z2) ? 1.0 : Z;
    }
    // The observation-point run adds the constant eigenfunction whatever he is.
    const double sz = SERIESZ(z, tau, p, e, warnings);
    double Z = 0.0;
    if (p.z1 == p.z2) {
        Z = sz + 1.0 / p.H;
    } else {
        Z = sz + (p.z2 - p.z1) * (1.0 / p.H);
    }
    if ((p.z1 == 0.0 && p.z2 == p.H) || insideOrAt(z, p.z1, p.z2)) {
        Z = 1.0;
    }
    return Z;
}

} // namespace

double POINTTERM(double tau, double t, const ObservationPoint& pt, const TransportParams& p,
                 const EigenData& e, std::span<const double> q, SeriesWarnings& warnings) {
    assert(!q.empty());
    if (t - tau > p.td) {
        return 0.0;
    }
    const double Y = pointYFactor(pt.y, tau, p, e, warnings);
    const double Z = pointZFactor(pt.z, tau, p, e, warnings);
    // Every release uses the first rate of the table.
    return XFACTOR1(pt.x, tau, p) * q[0] * Z * Y;
}

double POINTINT(const ObservationPoint& pt, double t, int j, const TransportParams& p,
                const EigenData& e, std::span<const double> xi, std::span<const double> omega,
                std::span<const double> q, SeriesWarnings& warnings) {
    assert(xi.size() == omega.size());
    if (p.INSTANT == 0) {
        const double tau = j == 1 ? firstStepFraction * p.dt : t;
        return std::fabs(POINTTERM(tau, t, pt, p, e, q, warnings) * p.dt * 0.5);
    }
    const double T = t < p.td ? t : p.td;
    if (T == 0.0) {
        // Empty release interval: every weight is 0 and the factors have no
        // finite value at tau = 0, so nothing is evaluated.
        return 0.0;
    }
    double I = 0.0;
    for (std::size_t i = 0; i < xi.size(); ++i) {
        const double s = (xi[i] * T + T) * 0.5;
        const double w = T * omega[i] * 0.5;
        I += POINTTERM(t - s, t, pt, p, e, q, warnings) * w;
    }
    return I;
}

} // namespace velmor
