#include "solver/numerics/grid_tables.h"

#include "solver/numerics/direction_factors.h"
#include "solver/numerics/euler_sum.h"
#include "solver/numerics/series_terms.h"

#include <algorithm>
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
        : coords_(coords), beta_(beta), c_(c), S_(S), nmax_(nmax), shape_(shape) {}

    // Sums of all rows at one time; `exponent(beta)` gives the term's b.
    template <class Exponent>
    void evaluate(Exponent exponent, std::vector<double>& sums, std::vector<char>& converged) {
        const std::size_t rows = coords_.size();
        sums.assign(rows, 0.0);
        converged.assign(rows, 0);
        if (nmax_ < 1 || rows == 0) {
            return;
        }
        assert(beta_.size() >= static_cast<std::size_t>(nmax_) &&
               c_.size() >= static_cast<std::size_t>(nmax_) &&
               S_.size() >= static_cast<std::size_t>(nmax_));
        decay_.clear();
        cut_.clear();
        sumSeriesTogether(
            nmax_, rows, [&](int n) { prepare(n, exponent); },
            [&](int n, std::size_t r) { return termAt(n, r); }, sums, converged);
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

// A warning with the time step it belongs to, so that the warnings of
// separately filled rows can be put back into the loop order.
struct StepWarning {
    int step;
    SeriesWarning warning;
};
using StepWarnings = std::vector<StepWarning>;

// One direction of the tables for the points coords (table indices
// firstIndex, firstIndex + 1, ...) at every step: the initial values at
// s = 1, the batched series where `seriesAt(t)`, the node-by-node factor
// otherwise.
template <class Shape, class Exponent, class SeriesAt, class Finish, class Direct, class Initial>
void fillDirection(char axis, std::span<const double> coords, int firstIndex, int KEND, double dt,
                   std::span<const double> beta, std::span<const double> c,
                   std::span<const double> S, int nmax, Shape shape, Exponent exponent,
                   SeriesAt seriesAt, Finish finish, Direct direct, Initial initial,
                   FactorTable& table, StepWarnings& warnings) {
    SeriesRows<Shape> series(coords, beta, c, S, nmax, shape);
    std::vector<double> sums;
    std::vector<char> converged;
    SeriesWarnings stepWarnings;
    for (std::size_t r = 0; r < coords.size(); ++r) {
        table.at(firstIndex + static_cast<int>(r), 1) = initial(coords[r]);
    }
    for (int s = 2; s <= KEND; ++s) {
        const double t = static_cast<double>(s - 1) * dt;
        stepWarnings.clear();
        if (seriesAt(t)) {
            series.evaluate([&](double b) { return exponent(b, t); }, sums, converged);
            for (std::size_t r = 0; r < coords.size(); ++r) {
                table.at(firstIndex + static_cast<int>(r), s) = finish(sums[r]);
                if (converged[r] == 0) {
                    stepWarnings.push_back({axis, coords[r], t});
                }
            }
        } else {
            for (std::size_t r = 0; r < coords.size(); ++r) {
                table.at(firstIndex + static_cast<int>(r), s) = direct(coords[r], t, stepWarnings);
            }
        }
        for (const auto& w : stepWarnings) {
            warnings.push_back({s, w});
        }
    }
}

} // namespace

void fillGridTables(std::span<const double> y, std::span<const double> z, int KEND,
                    const TransportParams& p, const EigenData& e, FactorTable& Ytab,
                    FactorTable& Ztab, SeriesWarnings& warnings, WorkerPool& pool) {
    assert(KEND >= 0);
    const int NY = static_cast<int>(y.size());
    const int NZ = static_cast<int>(z.size());
    Ytab = FactorTable(NY, KEND);
    Ztab = FactorTable(NZ, KEND);
    if (KEND < 1) {
        return;
    }
    const double h = p.hPrime;
    const bool ySeries = p.IWIDTH != 0 && p.NMAX >= 1;
    const bool zSeries = p.IDEPTH != 0 && p.NMAX >= 1;

    auto fillY = [&](std::size_t first, std::size_t count, StepWarnings& out) {
        fillDirection(
            'Y', y.subspan(first, count), static_cast<int>(first) + 1, KEND, p.dt, e.betaY, e.cY,
            e.YS, p.NMAX, [](double beta, double yj) { return yShape(beta, yj); },
            [&](double beta, double t) { return yExponent(p.Dy, beta, t); },
            // The image series of very short times is left to the node-by-node factor.
            [&](double t) { return ySeries && yUsesEigenfunctions(p.Dy, t, p.W); },
            [&](double sum) { return yFactorFromSeries(sum, p); },
            [&](double yj, double t, SeriesWarnings& w) { return yFactor(yj, t, p, e, w); },
            [&](double yj) { return Y0(yj, p); }, Ytab, out);
    };
    auto fillZ = [&](StepWarnings& out) {
        fillDirection(
            'Z', z, 1, KEND, p.dt, e.betaZ, e.cZ, e.ZS, p.NMAX,
            [h](double beta, double zl) { return zShape(beta, h, zl); },
            [&](double beta, double t) { return zExponent(beta, p.Dz, t); },
            [&](double) { return zSeries; }, [&](double sum) { return zFactorFromSeries(sum, p); },
            [&](double zl, double t, SeriesWarnings& w) { return zFactor(zl, t, p, e, w); },
            [&](double zl) { return Z0(zl, p); }, Ztab, out);
    };

    // Rows in contiguous chunks, a few per thread so that a thread that is
    // slow to be scheduled holds up little of the pass (each chunk forms its
    // own decays of a step); the levels are a chunk of their own.
    constexpr int chunksPerThread = 4;
    const std::size_t chunks =
        static_cast<std::size_t>(std::clamp(pool.threads() * chunksPerThread, 1, std::max(1, NY)));
    std::vector<StepWarnings> yWarnings(chunks);
    StepWarnings zWarnings;
    auto chunkStart = [&](std::size_t c) { return c * y.size() / chunks; };
    pool.run(static_cast<int>(chunks) + 1, [&](int index) {
        const std::size_t c = static_cast<std::size_t>(index);
        if (c == chunks) {
            fillZ(zWarnings);
        } else {
            fillY(chunkStart(c), chunkStart(c + 1) - chunkStart(c), yWarnings[c]);
        }
    });

    // Loop order: per step, the rows in order (chunk by chunk), then the levels.
    std::vector<std::size_t> next(chunks, 0);
    std::size_t nextZ = 0;
    for (int s = 2; s <= KEND; ++s) {
        for (std::size_t c = 0; c < chunks; ++c) {
            for (; next[c] < yWarnings[c].size() && yWarnings[c][next[c]].step == s; ++next[c]) {
                warnings.push_back(yWarnings[c][next[c]].warning);
            }
        }
        for (; nextZ < zWarnings.size() && zWarnings[nextZ].step == s; ++nextZ) {
            warnings.push_back(zWarnings[nextZ].warning);
        }
    }
}

} // namespace velmor

namespace velmor {

void fillGridTables(std::span<const double> y, std::span<const double> z, int KEND,
                    const TransportParams& p, const EigenData& e, FactorTable& Ytab,
                    FactorTable& Ztab, SeriesWarnings& warnings, int threads) {
    WorkerPool pool(threads);
    fillGridTables(y, z, KEND, p, e, Ytab, Ztab, warnings, pool);
}

} // namespace velmor
