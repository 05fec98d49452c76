#include "solver/numerics/point_quadrature.h"

#include "solver/numerics/direction_factors.h"
#include "solver/numerics/euler_lanes.h"
#include "solver/numerics/scaled_euler_sum.h"
#include "solver/numerics/series_terms.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace velmor {

namespace {

using namespace series_terms;

// One direction's quadrature times: those that take the series (evaluated
// at all, and for y only where the eigenfunctions apply) and their time parts.
template <class TakesSeries>
DirectionTimes directionTimes(const PointQuadrature& qd, bool bounded, int nmax,
                              std::span<const double> beta, double D,
                              SeriesTimeParts::Exponent exponent, TakesSeries takesSeries) {
    DirectionTimes times;
    times.slot.assign(qd.tau.size(), -1);
    if (!bounded || nmax < 1) {
        return times;
    }
    std::vector<double> taus;
    for (std::size_t i = 0; i < qd.tau.size(); ++i) {
        if (qd.evaluated[i] != 0 && takesSeries(qd.tau[i])) {
            times.slot[i] = static_cast<int>(taus.size());
            taus.push_back(qd.tau[i]);
        }
    }
    times.series = SeriesTimeParts(nmax, beta, D, exponent, std::move(taus));
    return times;
}

// Whether every sum of one direction's series, and the factor formed from it
// by adding `constant`, stays finite: a term is at most |c*S| times the
// largest shape (shapeBound(beta)), every increment of the Euler sum an
// average of terms, and a sum has at most nmax increments. Far below the
// largest double, so that rounding cannot carry the bound over it.
template <class ShapeBound>
bool seriesFinite(int nmax, std::span<const double> beta, std::span<const double> c,
                  std::span<const double> S, double constant, ShapeBound shapeBound) {
    constexpr double limit = 1.0e300;
    double largest = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(nmax); ++i) {
        const double a = std::fabs(c[i] * S[i]) * shapeBound(beta[i]);
        if (!(a <= limit)) {
            return false;
        }
        largest = std::max(largest, a);
    }
    return std::fabs(constant) <= limit && largest * (nmax + 1.0) <= limit;
}

// The shapes of terms 1..n at the coordinate, formed where `shapes` stops short.
template <class Shape>
void formShapes(std::vector<double>& shapes, Shape shape, std::span<const double> beta,
                std::size_t n) {
    while (shapes.size() < n) {
        shapes.push_back(shape(beta[shapes.size()]));
    }
}

// Term i (0-based) from its time part: a cut term (a time part of -1) is exactly 0.
inline double seriesTerm(std::span<const double> decay, std::span<const double> shapes,
                         std::span<const double> c, std::span<const double> S, std::size_t i) {
    return decay[i] < 0.0 ? 0.0 : eigenTerm(decay[i], shapes[i], c[i], S[i]);
}

// The sum of one direction's series at series time k of `parts`, with
// SERIESY's / SERIESZ's terms and Euler sum: shape(beta) forms the shape of a
// term at the coordinate, kept in `shapes` (formed as far as the sums have
// needed terms, a block ahead). `converged` tells whether the sum converged
// within the terms.
template <class Shape>
double seriesSum(const SeriesTimeParts& parts, std::size_t k, std::span<const double> beta,
                 std::span<const double> c, std::span<const double> S, Shape shape,
                 std::vector<double>& shapes, bool& converged) {
    assert(parts.terms() >= 1 && beta.size() >= static_cast<std::size_t>(parts.terms()) &&
           c.size() >= static_cast<std::size_t>(parts.terms()) &&
           S.size() >= static_cast<std::size_t>(parts.terms()));
    const std::size_t live = parts.live(k);
    // The terms are formed a block at a time, ahead of the sum: a few more
    // than it needs, in a loop of independent products.
    constexpr std::size_t block = 8;
    std::array<double, block> terms{};
    std::size_t first = 0; // the term number (0-based) of terms[0]
    std::size_t formed = 0;
    auto formBlock = [&](std::size_t from) {
        const std::size_t end = std::min(from + block, live);
        const std::span<const double> decay = parts.decays(k, end);
        formShapes(shapes, shape, beta, end);
        for (std::size_t i = from; i < end; ++i) {
            terms[i - from] = seriesTerm(decay, shapes, c, S, i);
        }
        first = from;
        formed = end - from;
    };
    auto term = [&](std::size_t i) {
        if (i >= live) {
            return 0.0;
        }
        if (i - first >= formed) {
            formBlock(i);
        }
        return terms[i - first];
    };
    return scaledEulerSum(
        parts.terms(), [&](int n) { return term(static_cast<std::size_t>(n - 1)); }, converged);
}

static_assert(coordinatesPerBlock == EulerLanes::lanes);

// A sum of a block's series: the coordinate (in the block) and quadrature
// time that take it, and the quadrature time's series time.
struct BlockSum {
    std::size_t coordinate;
    std::size_t time;
    std::size_t series;
};

// Up to EulerLanes::lanes sums of a block's series side by side in
// EulerLanes (SERIESY's / SERIESZ's terms and Euler sums), finished by
// fromSeries into the coordinates' factors at their quadrature times, with
// whether each converged. shapeAt(b) forms the shapes at coordinate b of the
// block, kept in its `shapes` and formed as far as the sums have needed terms.
template <class ShapeAt, class FromSeries>
void laneSums(const SeriesTimeParts& parts, std::span<const BlockSum> sums,
              std::span<const double> beta, std::span<const double> c, std::span<const double> S,
              ShapeAt shapeAt, FromSeries fromSeries, std::span<CoordinateFactors> block,
              EulerLanes::Terms& terms) {
    assert(parts.terms() >= 1 && sums.size() <= EulerLanes::lanes &&
           beta.size() >= static_cast<std::size_t>(parts.terms()) &&
           c.size() >= static_cast<std::size_t>(parts.terms()) &&
           S.size() >= static_cast<std::size_t>(parts.terms()));
    terms.c = c.data();
    terms.S = S.data();
    std::array<std::size_t, EulerLanes::lanes> live;
    for (std::size_t j = 0; j < EulerLanes::lanes; ++j) {
        live[j] = j < sums.size() ? parts.live(sums[j].series) : 0;
        terms.live[j] = static_cast<std::int64_t>(live[j]);
    }
    EulerLanes lanes(static_cast<int>(sums.size()));
    // The terms a chunk at a time: most sums converge within two.
    constexpr std::size_t chunk = 16;
    const std::size_t nmax = static_cast<std::size_t>(parts.terms());
    for (std::size_t from = 0; from < nmax; from += chunk) {
        const std::size_t end = std::min(from + chunk, nmax);
        // Every lane's shapes formed before any is pointed at: lanes may
        // share a coordinate, and forming its shapes may move them.
        for (std::size_t j = 0; j < sums.size(); ++j) {
            const std::size_t b = sums[j].coordinate;
            const std::size_t needed = std::min(end, live[j]);
            if (block[b].shapes.size() < needed) {
                formShapes(block[b].shapes, shapeAt(b), beta, needed);
            }
        }
        const double* decay = nullptr;
        for (std::size_t j = 0; j < sums.size(); ++j) {
            // Lanes at the series time of the lane before share its time parts.
            if (j == 0 || sums[j].series != sums[j - 1].series) {
                decay = parts.decays(sums[j].series, std::min(end, live[j])).data();
            }
            terms.decay[j] = decay;
            terms.shape[j] = block[sums[j].coordinate].shapes.data();
        }
        if (lanes.feed(terms, from, end)) {
            break;
        }
    }
    for (std::size_t j = 0; j < sums.size(); ++j) {
        const int lane = static_cast<int>(j);
        CoordinateFactors& f = block[sums[j].coordinate];
        bool converged = false;
        double sum = 0.0;
        if (lanes.summedAgain(lane)) {
            // A term beyond what the lanes keep exactly: the scalar sum.
            sum = seriesSum(parts, sums[j].series, beta, c, S, shapeAt(sums[j].coordinate),
                            f.shapes, converged);
        } else {
            sum = lanes.sum(lane);
            converged = lanes.converged(lane);
        }
        f.factor[sums[j].time] = fromSeries(sum);
        f.warned[sums[j].time] = converged ? 0 : 1;
    }
}

// One direction's factor at every coordinate of a block for every quadrature
// time: from its series where `times` gives the quadrature time a series
// time, finished by fromSeries (the block's sums at one quadrature time side
// by side where the processor runs EulerLanes); otherwise direct(y, tau,
// warnings), the node-by-node factor at coordinate y. shapeAt(b) forms the
// shapes of the series terms at coordinate b of the block.
template <class ShapeAt, class FromSeries, class Direct>
void factorsAt(const PointQuadrature& qd, const DirectionTimes& times, std::span<const double> beta,
               std::span<const double> c, std::span<const double> S, ShapeAt shapeAt,
               FromSeries fromSeries, Direct direct, std::span<const std::vector<char>> used,
               std::span<CoordinateFactors> block) {
    const std::size_t count = qd.tau.size();
    assert(used.empty() || used.size() == block.size());
    for (std::size_t b = 0; b < block.size(); ++b) {
        assert(used.empty() || used[b].empty() || used[b].size() == count);
        block[b].factor.assign(count, 0.0);
        block[b].warned.assign(count, 0);
    }
    // Whether no well at coordinate b takes its factor at quadrature time i.
    auto unused = [&](std::size_t b, std::size_t i) {
        return !used.empty() && !used[b].empty() && used[b][i] == 0;
    };
    const bool side = EulerLanes::available();
    std::array<BlockSum, EulerLanes::lanes> waiting{};
    std::size_t queued = 0;
    // One set of term pointers for all the block's sums: each set of lanes
    // points those in use at its own and gives the others no terms.
    EulerLanes::Terms terms;
    auto sumWaiting = [&] {
        laneSums(times.series, std::span(waiting.data(), queued), beta, c, S, shapeAt, fromSeries,
                 block, terms);
        queued = 0;
    };
    SeriesWarnings warnings;
    // Time by time, so that the sums side by side belong to one quadrature
    // time (to neighbouring ones in a block of fewer coordinates than lanes).
    for (std::size_t i = 0; i < count; ++i) {
        if (qd.evaluated[i] == 0) {
            continue;
        }
        const int slot = times.slot[i];
        for (std::size_t b = 0; b < block.size(); ++b) {
            CoordinateFactors& f = block[b];
            if (slot < 0) {
                warnings.clear();
                f.factor[i] = direct(f.coordinate, qd.tau[i], warnings);
                // A factor's series warns at most once, naming the coordinate and tau.
                assert(warnings.size() <= 1);
                f.warned[i] = warnings.empty() ? 0 : 1;
                continue;
            }
            const std::size_t k = static_cast<std::size_t>(slot);
            if (unused(b, i) && times.finite && times.series.settles(k)) {
                continue; // 0, and no warning: no well takes it
            }
            if (!side) {
                bool converged = false;
                f.factor[i] = fromSeries(
                    seriesSum(times.series, k, beta, c, S, shapeAt(b), f.shapes, converged));
                f.warned[i] = converged ? 0 : 1;
                continue;
            }
            waiting[queued++] = {b, i, k};
            if (queued == EulerLanes::lanes) {
                sumWaiting();
            }
        }
    }
    if (queued > 0) {
        sumWaiting();
    }
}

} // namespace

PointQuadrature pointQuadrature(double t, const TransportParams& p, const EigenData& e,
                                std::span<const double> xi, std::span<const double> omega) {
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
    qd.y = directionTimes(
        qd, p.IWIDTH != 0, p.NMAX, e.betaY, p.Dy,
        [](double D, double beta, double tau) { return yExponent(D, beta, tau); },
        [&](double tau) { return yUsesEigenfunctions(p.Dy, tau, p.W); });
    if (qd.y.series.terms() > 0) {
        // |cos| <= 1; the constant is 1/W or (y2 - y1)/W, or the fully mixed 1.
        qd.y.finite = seriesFinite(p.NMAX, e.betaY, e.cY, e.YS, (p.y2 - p.y1 + 1.0) / p.W + 1.0,
                                   [](double) { return 1.0; });
    }
    qd.z = directionTimes(
        qd, p.IDEPTH != 0, p.NMAX, e.betaZ, p.Dz,
        [](double D, double beta, double tau) { return zExponent(beta, D, tau); },
        [](double) { return true; });
    if (qd.z.series.terms() > 0) {
        // |cos + (1/beta)*h'*sin| <= 1 + |h'/beta|; the constant as for y.
        qd.z.finite =
            seriesFinite(p.NMAX, e.betaZ, e.cZ, e.ZS, (p.z2 - p.z1 + 1.0) / p.H + 1.0,
                         [&](double beta) { return 1.0 + std::fabs((1.0 / beta) * p.hPrime); });
    }
    return qd;
}

void yFactorsAt(const PointQuadrature& qd, const TransportParams& p, const EigenData& e,
                std::span<const std::vector<char>> used, std::span<CoordinateFactors> block) {
    factorsAt(
        qd, qd.y, e.betaY, e.cY, e.YS,
        [&](std::size_t b) {
            const double y = block[b].coordinate;
            return [y](double beta) { return yShape(beta, y); };
        },
        [&](double SY) { return yFactorFromSeries(SY, p); },
        [&](double y, double tau, SeriesWarnings& w) { return yFactor(y, tau, p, e, w); }, used,
        block);
}

void zFactorsAt(const PointQuadrature& qd, const TransportParams& p, const EigenData& e,
                std::span<const std::vector<char>> used, std::span<CoordinateFactors> block) {
    factorsAt(
        qd, qd.z, e.betaZ, e.cZ, e.ZS,
        [&](std::size_t b) {
            const double z = block[b].coordinate;
            return [z, h = p.hPrime](double beta) { return zShapeFast(beta, h, z); };
        },
        [&](double SZ) { return zFactorFromSeries(SZ, p); },
        [&](double z, double tau, SeriesWarnings& w) { return zFactor(z, tau, p, e, w); }, used,
        block);
}

void markUsedTimes(std::span<const double> X, std::vector<char>& used) {
    if (used.empty()) {
        used.assign(X.size(), 0);
    }
    assert(used.size() == X.size());
    for (std::size_t i = 0; i < X.size(); ++i) {
        if (X[i] != 0.0) {
            used[i] = 1;
        }
    }
}

void xFactorsAt(const PointQuadrature& qd, double x, const TransportParams& p,
                std::vector<double>& factors) {
    factors.assign(qd.tau.size(), 0.0);
    for (std::size_t i = 0; i < qd.tau.size(); ++i) {
        if (qd.evaluated[i] != 0) {
            factors[i] = XFACTOR1(x, qd.tau[i], p);
        }
    }
}

double pointIntegralAt(const PointQuadrature& qd, std::span<const double> X,
                       const CoordinateFactors& y, const CoordinateFactors& z, double q0,
                       SeriesWarnings& warnings) {
    assert(X.size() == qd.tau.size() && y.factor.size() == qd.tau.size() &&
           z.factor.size() == qd.tau.size());
    // The quadrature sum in its order, the warnings as POINTTERM would give them.
    double I = 0.0;
    for (std::size_t i = 0; i < qd.tau.size(); ++i) {
        double G = 0.0;
        if (qd.evaluated[i] != 0) {
            if (y.warned[i] != 0) {
                warnings.push_back({'Y', y.coordinate, qd.tau[i]});
            }
            if (z.warned[i] != 0) {
                warnings.push_back({'Z', z.coordinate, qd.tau[i]});
            }
            G = X[i] * q0 * z.factor[i] * y.factor[i];
        }
        I += G * qd.weight[i];
    }
    return I;
}

} // namespace velmor
