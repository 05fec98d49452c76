#include "solver/numerics/direction_factors.h"
#include "solver/numerics/euler_sum.h"
#include "solver/numerics/series_terms.h"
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

// The eigenfunction series of one direction at one coordinate for several
// elapsed times at once, with the terms of SERIESY / SERIESZ: the shapes are
// formed once for all times, the Euler sums of the times advance together.
template <class Shape, class Exponent>
void seriesAtTimes(std::span<const double> beta, std::span<const double> c,
                   std::span<const double> S, int nmax, Shape shapeOf, Exponent exponent,
                   const std::vector<double>& taus, std::vector<double>& sums,
                   std::vector<char>& converged) {
    assert(beta.size() >= static_cast<std::size_t>(nmax) &&
           c.size() >= static_cast<std::size_t>(nmax) &&
           S.size() >= static_cast<std::size_t>(nmax));
    std::vector<double> shapes;
    shapes.reserve(static_cast<std::size_t>(nmax));
    sumSeriesTogether(
        nmax, taus.size(),
        [&](int n) { shapes.push_back(shapeOf(beta[static_cast<std::size_t>(n - 1)])); },
        [&](int n, std::size_t lane) {
            const std::size_t i = static_cast<std::size_t>(n - 1);
            const double b = exponent(beta[i], taus[lane]);
            if (b > series_terms::exponentLimit) {
                return 0.0;
            }
            return series_terms::eigenTerm(std::exp(-b), shapes[i], c[i], S[i]);
        },
        sums, converged);
}

// Series sums of the quadrature times that take the eigenfunction series,
// looked up per time.
struct TimeSeries {
    std::vector<int> slot; // index into sums, or -1 when not batched
    std::vector<double> sums;
    std::vector<char> converged;
};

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
    assert(!q.empty());
    const double T = t < p.td ? t : p.td;
    if (T == 0.0) {
        return 0.0;
    }
    const std::size_t n = xi.size();
    std::vector<double> tau(n);
    std::vector<double> weight(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double s = (xi[i] * T + T) * 0.5;
        weight[i] = T * omega[i] * 0.5;
        tau[i] = t - s;
    }
    // POINTTERM's factors exist only for releases within the discharge time
    // and for tau >= 0; of those, the bounded directions' series are summed
    // for all quadrature times together.
    auto evaluated = [&](std::size_t i) { return !(t - tau[i] > p.td) && tau[i] >= 0.0; };
    auto batch = [&](bool bounded, auto takesSeries, auto sum) {
        TimeSeries ts;
        ts.slot.assign(n, -1);
        std::vector<double> taus;
        if (bounded && p.NMAX >= 1) {
            for (std::size_t i = 0; i < n; ++i) {
                if (evaluated(i) && takesSeries(tau[i])) {
                    ts.slot[i] = static_cast<int>(taus.size());
                    taus.push_back(tau[i]);
                }
            }
        }
        if (!taus.empty()) {
            sum(taus, ts.sums, ts.converged);
        }
        return ts;
    };
    const TimeSeries ySeries = batch(
        p.IWIDTH != 0, [&](double tt) { return series_terms::yUsesEigenfunctions(p.Dy, tt, p.W); },
        [&](const std::vector<double>& taus, std::vector<double>& sums,
            std::vector<char>& converged) {
            seriesAtTimes(
                e.betaY, e.cY, e.YS, p.NMAX,
                [&](double beta) { return series_terms::yShape(beta, pt.y); },
                [&](double beta, double tt) { return series_terms::yExponent(p.Dy, beta, tt); },
                taus, sums, converged);
        });
    const double h = p.hPrime;
    const TimeSeries zSeries = batch(
        p.IDEPTH != 0, [](double) { return true; },
        [&](const std::vector<double>& taus, std::vector<double>& sums,
            std::vector<char>& converged) {
            seriesAtTimes(
                e.betaZ, e.cZ, e.ZS, p.NMAX,
                [&](double beta) { return series_terms::zShape(beta, h, pt.z); },
                [&](double beta, double tt) { return series_terms::zExponent(beta, p.Dz, tt); },
                taus, sums, converged);
        });

    // The quadrature sum in its order, the warnings as POINTTERM would give them.
    double I = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double G = 0.0;
        if (evaluated(i)) {
            double Y = 0.0;
            if (const int k = ySeries.slot[i]; k >= 0) {
                const std::size_t ks = static_cast<std::size_t>(k);
                if (ySeries.converged[ks] == 0) {
                    warnings.push_back({'Y', pt.y, tau[i]});
                }
                Y = yFactorFromSeries(ySeries.sums[ks], p);
            } else {
                Y = yFactor(pt.y, tau[i], p, e, warnings);
            }
            double Z = 0.0;
            if (const int k = zSeries.slot[i]; k >= 0) {
                const std::size_t ks = static_cast<std::size_t>(k);
                if (zSeries.converged[ks] == 0) {
                    warnings.push_back({'Z', pt.z, tau[i]});
                }
                Z = zFactorFromSeries(zSeries.sums[ks], p);
            } else {
                Z = zFactor(pt.z, tau[i], p, e, warnings);
            }
            G = XFACTOR1(pt.x, tau[i], p) * q[0] * Z * Y;
        }
        I += G * weight[i];
    }
    return I;
}

} // namespace velmor
