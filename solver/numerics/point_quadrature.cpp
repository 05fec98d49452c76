#include "solver/numerics/point_quadrature.h"

#include "solver/numerics/direction_factors.h"
#include "solver/numerics/euler_sum.h"
#include "solver/numerics/series_terms.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace velmor {

namespace {

using namespace series_terms;

// The time parts of one direction: the quadrature times that take the
// series (those evaluated at all, and for y only where the eigenfunctions
// apply), then exp(-b) of every term at each of them, the times shared out
// over the pool (each writes its own entries).
template <class TakesSeries, class Exponent>
SeriesTimeParts timeParts(const PointQuadrature& qd, bool bounded, int nmax,
                          std::span<const double> beta, TakesSeries takesSeries, Exponent exponent,
                          WorkerPool& pool) {
    SeriesTimeParts parts;
    parts.slot.assign(qd.tau.size(), -1);
    if (!bounded || nmax < 1) {
        return parts;
    }
    assert(beta.size() >= static_cast<std::size_t>(nmax));
    for (std::size_t i = 0; i < qd.tau.size(); ++i) {
        if (qd.evaluated[i] != 0 && takesSeries(qd.tau[i])) {
            parts.slot[i] = static_cast<int>(parts.taus.size());
            parts.taus.push_back(qd.tau[i]);
        }
    }
    if (parts.taus.empty()) {
        return parts;
    }
    parts.terms = nmax;
    const std::size_t times = parts.taus.size();
    parts.decay.resize(times);
    parts.cut.resize(times);
    // Positive and ascending eigenvalues: the exponent grows with the term.
    const bool growing = beta[0] >= 0.0 && std::is_sorted(beta.begin(), beta.begin() + nmax);
    pool.run(static_cast<int>(times), [&](int index) {
        const std::size_t k = static_cast<std::size_t>(index);
        std::vector<double>& decay = parts.decay[k];
        std::vector<char>& cut = parts.cut[k];
        for (std::size_t i = 0; i < static_cast<std::size_t>(nmax); ++i) {
            const double b = exponent(beta[i], parts.taus[k]);
            const bool beyond = b > exponentLimit;
            decay.push_back(beyond ? 0.0 : std::exp(-b));
            cut.push_back(beyond ? 1 : 0);
            if (beyond && growing) {
                break;
            }
        }
    });
    return parts;
}

// The sums of one direction's series at every series time of `parts`, with
// SERIESY's / SERIESZ's terms: shape(beta) forms the shape of a term at the
// coordinate, kept in series.shapes.
template <class Shape>
void sumAtTimes(const SeriesTimeParts& parts, std::span<const double> beta,
                std::span<const double> c, std::span<const double> S, Shape shape,
                CoordinateSeries& series) {
    series.sums.clear();
    series.converged.clear();
    if (parts.taus.empty()) {
        return;
    }
    assert(beta.size() >= static_cast<std::size_t>(parts.terms) &&
           c.size() >= static_cast<std::size_t>(parts.terms) &&
           S.size() >= static_cast<std::size_t>(parts.terms));
    const std::size_t times = parts.taus.size();
    double shapeOfTerm = 0.0;
    sumSeriesTogether(
        parts.terms, times,
        [&](int n) {
            const std::size_t i = static_cast<std::size_t>(n - 1);
            if (series.shapes.size() <= i) {
                series.shapes.push_back(shape(beta[i]));
            }
            shapeOfTerm = series.shapes[i];
        },
        [&](int n, std::size_t k) {
            const std::size_t i = static_cast<std::size_t>(n - 1);
            const std::vector<char>& cut = parts.cut[k];
            if (i >= cut.size() || cut[i] != 0) {
                return 0.0;
            }
            return eigenTerm(parts.decay[k][i], shapeOfTerm, c[i], S[i]);
        },
        series.sums, series.converged);
}

} // namespace

PointQuadrature pointQuadrature(double t, const TransportParams& p, const EigenData& e,
                                std::span<const double> xi, std::span<const double> omega,
                                WorkerPool& pool) {
    assert(xi.size() == omega.size());
    assert(p.INSTANT != 0);
    const double T = t < p.td ? t : p.td;
    assert(T > 0.0);
    PointQuadrature qd;
    const std::size_t n = xi.size();
    qd.tau.resize(n);
    qd.weight.resize(n);
    qd.evaluated.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double s = (xi[i] * T + T) * 0.5;
        qd.weight[i] = T * omega[i] * 0.5;
        qd.tau[i] = t - s;
        // POINTTERM's factors exist only for releases within the discharge
        // time and for tau >= 0.
        qd.evaluated[i] = !(t - qd.tau[i] > p.td) && qd.tau[i] >= 0.0 ? 1 : 0;
    }
    qd.y = timeParts(
        qd, p.IWIDTH != 0, p.NMAX, e.betaY,
        [&](double tau) { return yUsesEigenfunctions(p.Dy, tau, p.W); },
        [&](double beta, double tau) { return yExponent(p.Dy, beta, tau); }, pool);
    qd.z = timeParts(
        qd, p.IDEPTH != 0, p.NMAX, e.betaZ, [](double) { return true; },
        [&](double beta, double tau) { return zExponent(beta, p.Dz, tau); }, pool);
    return qd;
}

void sumYSeries(const PointQuadrature& qd, const EigenData& e, CoordinateSeries& series) {
    sumAtTimes(
        qd.y, e.betaY, e.cY, e.YS, [&](double beta) { return yShape(beta, series.coordinate); },
        series);
}

void sumZSeries(const PointQuadrature& qd, const TransportParams& p, const EigenData& e,
                CoordinateSeries& series) {
    sumAtTimes(
        qd.z, e.betaZ, e.cZ, e.ZS,
        [&](double beta) { return zShape(beta, p.hPrime, series.coordinate); }, series);
}

double pointIntegralAt(const PointQuadrature& qd, const ObservationPoint& pt,
                       const CoordinateSeries& y, const CoordinateSeries& z,
                       const TransportParams& p, const EigenData& e, std::span<const double> q,
                       SeriesWarnings& warnings) {
    assert(!q.empty());
    assert(y.coordinate == pt.y && z.coordinate == pt.z);
    // The quadrature sum in its order, the warnings as POINTTERM would give them.
    double I = 0.0;
    for (std::size_t i = 0; i < qd.tau.size(); ++i) {
        double G = 0.0;
        if (qd.evaluated[i] != 0) {
            const double tau = qd.tau[i];
            double Y = 0.0;
            if (const int k = qd.y.slot[i]; k >= 0) {
                const std::size_t ks = static_cast<std::size_t>(k);
                if (y.converged[ks] == 0) {
                    warnings.push_back({'Y', pt.y, tau});
                }
                Y = yFactorFromSeries(y.sums[ks], p);
            } else {
                Y = yFactor(pt.y, tau, p, e, warnings);
            }
            double Z = 0.0;
            if (const int k = qd.z.slot[i]; k >= 0) {
                const std::size_t ks = static_cast<std::size_t>(k);
                if (z.converged[ks] == 0) {
                    warnings.push_back({'Z', pt.z, tau});
                }
                Z = zFactorFromSeries(z.sums[ks], p);
            } else {
                Z = zFactor(pt.z, tau, p, e, warnings);
            }
            G = XFACTOR1(pt.x, tau, p) * q[0] * Z * Y;
        }
        I += G * qd.weight[i];
    }
    return I;
}

} // namespace velmor
