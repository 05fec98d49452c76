#include "solver/numerics/grid_tables.h"

#include "solver/numerics/direction_factors.h"
#include "solver/numerics/euler_sum.h"
#include "solver/numerics/series_terms.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

namespace velmor {

namespace {

using namespace series_terms;

// The eigenfunction series of one direction at every grid row (or level) of
// one time step, with the same terms and Euler sums as SERIESY / SERIESZ.
// The shapes of the terms are kept across steps; they are formed lazily, up
// to the largest term number any step has needed.
template <class Shape> class SeriesRows {
public:
    SeriesRows(std::span<const double> coords, std::span<const double> beta,
               std::span<const double> c, std::span<const double> S, int nmax, Shape shape)
        : coords_(coords), beta_(beta), c_(c), S_(S), nmax_(nmax), shape_(shape) {
        assert(nmax_ < 1 || (beta_.size() >= static_cast<std::size_t>(nmax_) &&
                             c_.size() >= static_cast<std::size_t>(nmax_) &&
                             S_.size() >= static_cast<std::size_t>(nmax_)));
    }

    // Sums of all rows at one time; `exponent(beta)` gives the term's b.
    template <class Exponent>
    void evaluate(Exponent exponent, std::vector<double>& sums, std::vector<char>& converged) {
        const std::size_t rows = coords_.size();
        sums.assign(rows, 0.0);
        converged.assign(rows, 0);
        if (nmax_ < 1 || rows == 0) {
            return;
        }
        decay_.clear();
        cut_.clear();
        std::vector<EulerSum> sum;
        sum.reserve(rows);
        prepare(1, exponent);
        for (std::size_t r = 0; r < rows; ++r) {
            sum.emplace_back(termAt(1, r));
        }
        std::vector<std::size_t> active(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            active[r] = r;
        }
        for (int n = 2; n <= nmax_ && !active.empty(); ++n) {
            prepare(n, exponent);
            std::size_t kept = 0;
            for (std::size_t r : active) {
                if (sum[r].add(termAt(n, r))) {
                    converged[r] = 1;
                } else {
                    active[kept++] = r;
                }
            }
            active.resize(kept);
        }
        for (std::size_t r = 0; r < rows; ++r) {
            sums[r] = sum[r].sum();
        }
    }

private:
    // Makes the shapes and this step's decay of term n available.
    template <class Exponent> void prepare(int n, Exponent exponent) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        if (shapes_.size() < (i + 1) * coords_.size()) {
            for (double x : coords_) {
                shapes_.push_back(shape_(beta_[i], x));
            }
        }
        if (decay_.size() < i + 1) {
            const double b = exponent(beta_[i]);
            cut_.push_back(b > exponentLimit ? 1 : 0);
            decay_.push_back(b > exponentLimit ? 0.0 : std::exp(-b));
        }
    }

    double termAt(int n, std::size_t r) const {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        if (cut_[i] != 0) {
            return 0.0;
        }
        return eigenTerm(decay_[i], shapes_[i * coords_.size() + r], c_[i], S_[i]);
    }

    std::span<const double> coords_, beta_, c_, S_;
    int nmax_;
    Shape shape_;
    std::vector<double> shapes_; // term-major: shape of term n at row r at (n-1)*rows + r
    std::vector<double> decay_;  // exp(-b) of term n at the current step
    std::vector<char> cut_;      // term n of the current step is beyond the exponent limit
};

template <class Shape>
SeriesRows<Shape> makeSeriesRows(std::span<const double> coords, std::span<const double> beta,
                                 std::span<const double> c, std::span<const double> S, int nmax,
                                 Shape shape) {
    return SeriesRows<Shape>(coords, beta, c, S, nmax, shape);
}

} // namespace

void fillGridTables(std::span<const double> y, std::span<const double> z, int KEND,
                    const TransportParams& p, const EigenData& e, FactorTable& Ytab,
                    FactorTable& Ztab, SeriesWarnings& warnings) {
    const int NY = static_cast<int>(y.size());
    const int NZ = static_cast<int>(z.size());
    Ytab = FactorTable(NY, KEND);
    Ztab = FactorTable(NZ, KEND);
    auto ySeries = makeSeriesRows(y, e.betaY, e.cY, e.YS, p.NMAX,
                                  [](double beta, double yj) { return yShape(beta, yj); });
    const double h = p.hPrime;
    auto zSeries = makeSeriesRows(z, e.betaZ, e.cZ, e.ZS, p.NMAX,
                                  [h](double beta, double zl) { return zShape(beta, h, zl); });
    std::vector<double> sums;
    std::vector<char> converged;

    for (int s = 1; s <= KEND; ++s) {
        if (s == 1) {
            for (int j = 1; j <= NY; ++j) {
                Ytab.at(j, 1) = Y0(y[static_cast<std::size_t>(j - 1)], p);
            }
            for (int l = 1; l <= NZ; ++l) {
                Ztab.at(l, 1) = Z0(z[static_cast<std::size_t>(l - 1)], p);
            }
            continue;
        }
        const double t = static_cast<double>(s - 1) * p.dt;

        if (p.IWIDTH != 0 && p.NMAX >= 1 && yUsesEigenfunctions(p.Dy, t, p.W)) {
            ySeries.evaluate([&](double beta) { return yExponent(p.Dy, beta, t); }, sums,
                             converged);
            for (int j = 1; j <= NY; ++j) {
                const std::size_t r = static_cast<std::size_t>(j - 1);
                Ytab.at(j, s) = yFactorFromSeries(sums[r], p);
                if (converged[r] == 0) {
                    warnings.push_back({'Y', y[r], t});
                }
            }
        } else {
            // Infinite width, or the image series of very short times: node by node.
            for (int j = 1; j <= NY; ++j) {
                Ytab.at(j, s) = yFactor(y[static_cast<std::size_t>(j - 1)], t, p, e, warnings);
            }
        }

        if (p.IDEPTH != 0 && p.NMAX >= 1) {
            zSeries.evaluate([&](double beta) { return zExponent(beta, p.Dz, t); }, sums,
                             converged);
            for (int l = 1; l <= NZ; ++l) {
                const std::size_t r = static_cast<std::size_t>(l - 1);
                Ztab.at(l, s) = zFactorFromSeries(sums[r], p);
                if (converged[r] == 0) {
                    warnings.push_back({'Z', z[r], t});
                }
            }
        } else {
            for (int l = 1; l <= NZ; ++l) {
                Ztab.at(l, s) = zFactor(z[static_cast<std::size_t>(l - 1)], t, p, e, warnings);
            }
        }
    }
}

} // namespace velmor
