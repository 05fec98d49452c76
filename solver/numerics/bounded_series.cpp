/*
 * Evaluates the series parts of the finite-width and finite-depth factors at one coordinate and
 * elapsed time. SERIESY and SERIESZ each build a lambda for term n and pass it to sumSeries, which
 * feeds an EulerSum until it converges or NMAX terms are used. The eigenfunction terms read
 * EigenData arrays that must be filled beforehand. A sum that fails to converge is still returned,
 * and only the caller's warnings list tells it apart.
 */
#include "solver/numerics/constants.h"
#include "solver/numerics/direction_factors.h"
#include "solver/numerics/erf16.h"
#include "solver/numerics/euler_sum.h"
#include "solver/numerics/series_terms.h"

#include <cassert>
#include <cmath>
#include <cstddef>

namespace velmor {

namespace {

using namespace series_terms;

// Sums terms 1..NMAX of `term` with EulerSum; records a warning for the axis
// when the sum has not converged by then. With no terms at all (NMAX < 1)
// the sum is 0 and counts as not converged.
template <class Term>
double sumSeries(int nmax, Term term, char axis, double coordinate, double t,
                 SeriesWarnings& warnings) {
    if (nmax < 1) {
        warnings.push_back({axis, coordinate, t});
        return 0.0;
    }
    // Term 1 goes in through the constructor, so the loop starts at 2; with NMAX = 1 it never runs
    // and the warning below is recorded.
    EulerSum sum(term(1));
    for (int n = 2; n <= nmax; ++n) {
        if (sum.add(term(n))) {
            return sum.sum();
        }
    }
    warnings.push_back({axis, coordinate, t});
    return sum.sum();
}

} // namespace

double SERIESY(double y, double t, const TransportParams& p, const EigenData& e,
               SeriesWarnings& warnings) {
    const double W = p.W;
    const double Dy = p.Dy;
    if (yUsesEigenfunctions(Dy, t, W)) {
        // Checked only in this branch, since the images never read e.
        assert(e.betaY.size() >= static_cast<std::size_t>(p.NMAX) &&
               e.cY.size() >= static_cast<std::size_t>(p.NMAX) &&
               e.YS.size() >= static_cast<std::size_t>(p.NMAX));
        auto term = [&](int n) {
            const std::size_t i = static_cast<std::size_t>(n - 1);
            const double beta = e.betaY[i];
            const double b = yExponent(Dy, beta, t);
            // A cut term enters the sum as 0 and does not end it.
            if (b > exponentLimit) {
                return 0.0;
            }
            return eigenTerm(std::exp(-b), yShape(beta, y), e.cY[i], e.YS[i]);
        };
        // The constant eigenfunction is left out here; yFactorFromSeries adds it as 1/W or (y2 -
        // y1)/W.
        return sumSeries(p.NMAX, term, 'Y', y, t, warnings);
    }
    // Images: reflections of the source in the walls y = 0 and y = W.
    const double y0 = p.y0;
    const double y1 = p.y1;
    const double y2 = p.y2;
    if (y1 == y2) {
        const double den = std::sqrt(4.0 * storedPi * Dy * t);
        auto g = [&](double d) { return d * d / (4.0 * Dy * t); };
        auto term = [&](int n) {
            const double w2n = static_cast<double>(2 * n) * W;
            const double w2nm = static_cast<double>(2 * (n - 1)) * W;
            const double w2np = static_cast<double>(2 * (n + 1)) * W;
            return (std::exp(-g(y - y0 - w2n)) + std::exp(-g(y - y0 - w2nm)) +
                    std::exp(-g(y + y0 - w2np)) + std::exp(-g(y + y0 - w2n))) /
                   den;
        };
        return sumSeries(p.NMAX, term, 'Y', y, t, warnings);
    }
    const double s = std::sqrt(4.0 * Dy * t);
    // ERF16 is exactly 1 or -1 beyond |d/s| = 3, so a pair whose ends both lie further off on the
    // same side cancels to exactly 0.
    auto E = [&](double d) { return ERF16(d / s); };
    auto term = [&](int n) {
        const double w2n = static_cast<double>(2 * n) * W;
        const double w2nm = static_cast<double>(2 * (n - 1)) * W;
        const double w2np = static_cast<double>(2 * (n + 1)) * W;
        // Mirroring swaps the ends of the source, so the y + y1 and y + y2 terms carry the
        // opposite signs.
        return 0.5 * (E(y - y1 - w2n) - E(y - y2 - w2n) + E(y - y1 - w2nm) - E(y - y2 - w2nm) -
                      E(y + y1 - w2np) + E(y + y2 - w2np) - E(y + y1 - w2n) + E(y + y2 - w2n));
    };
    return sumSeries(p.NMAX, term, 'Y', y, t, warnings);
}

double SERIESZ(double z, double t, const TransportParams& p, const EigenData& e,
               SeriesWarnings& warnings) {
    // Every call reads these arrays, so computeZEigen and computeZSourceSeries must have run
    // first.
    assert(e.betaZ.size() >= static_cast<std::size_t>(p.NMAX) &&
           e.cZ.size() >= static_cast<std::size_t>(p.NMAX) &&
           e.ZS.size() >= static_cast<std::size_t>(p.NMAX));
    const double Dz = p.Dz;
    const double h = p.hPrime;
    auto term = [&](int k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        const double beta = e.betaZ[i];
        const double b = zExponent(beta, Dz, t);
        if (b > exponentLimit) {
            return 0.0;
        }
        return eigenTerm(std::exp(-b), zShape(beta, h, z), e.cZ[i], e.ZS[i]);
    };
    // With he = 0 zFactorFromSeries still adds the constant term; otherwise this sum is the whole
    // factor.
    return sumSeries(p.NMAX, term, 'Z', z, t, warnings);
}

} // namespace velmor
