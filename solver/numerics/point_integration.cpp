#include "solver/numerics/direction_factors.h"
#include "solver/numerics/point_quadrature.h"
#include "solver/numerics/time_integration.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

namespace velmor {

namespace {

// An instantaneous release observed at the first time step is taken a
// hundredth of a step after the release (deliberate, as in the grid run).
constexpr double firstStepFraction = 0.01;

} // namespace

double XFACTOR1(double x, double tau, const TransportParams& p) {
    if (tau < 0.0) {
        return 0.0;
    }
    return std::exp(-p.lambda * tau) * xFactor(x, tau, p);
}

double POINTTERM(double tau, double t, const ObservationPoint& pt, const TransportParams& p,
                 const EigenData& e, std::span<const double> q, SeriesWarnings& warnings) {
    assert(!q.empty());
    if (t - tau > p.td || tau < 0.0) {
        return 0.0;
    }
    // The factors are densities that have no finite value at tau = 0; the
    // callers never ask for it.
    assert(tau > 0.0);
    const double Y = yFactor(pt.y, tau, p, e, warnings);
    const double Z = zFactor(pt.z, tau, p, e, warnings);
    // Every release uses the first rate of the table.
    return XFACTOR1(pt.x, tau, p) * q[0] * Z * Y;
}

double pointIntegralDirect(const ObservationPoint& pt, double t, int j, const TransportParams& p,
                           const EigenData& e, std::span<const double> xi,
                           std::span<const double> omega, std::span<const double> q,
                           SeriesWarnings& warnings) {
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

double POINTINT(const ObservationPoint& pt, double t, int j, const TransportParams& p,
                const EigenData& e, std::span<const double> xi, std::span<const double> omega,
                std::span<const double> q, SeriesWarnings& warnings) {
    assert(xi.size() == omega.size());
    if (p.INSTANT == 0) {
        return pointIntegralDirect(pt, t, j, p, e, xi, omega, q, warnings);
    }
    const double T = t < p.td ? t : p.td;
    if (T == 0.0) {
        return 0.0;
    }
    const PointQuadrature quadrature = pointQuadrature(t, p, e, xi, omega);
    assert(!q.empty());
    std::vector<double> X;
    xFactorsAt(quadrature, pt.x, p, X);
    std::vector<char> used;
    markUsedTimes(X, used);
    CoordinateFactors y(pt.y);
    CoordinateFactors z(pt.z);
    yFactorsAt(quadrature, p, e, std::span(&used, 1), std::span(&y, 1));
    zFactorsAt(quadrature, p, e, std::span(&used, 1), std::span(&z, 1));
    return pointIntegralAt(quadrature, X, y, z, q[0], warnings);
}

} // namespace velmor
