#include "solver/numerics/grid_tables.h"

#include "solver/numerics/direction_factors.h"
#include "solver/numerics/scaled_euler_sum.h"
#include "solver/numerics/series_terms.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

namespace velmor {

namespace {

using namespace series_terms;

// The factors of one direction as the grid run's tables need them: the
// series data, the time-independent shape and the exponent of term n, when
// the eigenfunction series applies, how its sum becomes the factor (the
// constant term, the full-width or full-depth rule and the clamp), the
// node-by-node factor (the image series of very short times, the unbounded
// formulas) and the initial values.
struct YRules {
    static constexpr char axis = 'Y';
    const TransportParams& p;
    const EigenData& e;

    std::span<const double> beta() const { return e.betaY; }
    std::span<const double> c() const { return e.cY; }
    std::span<const double> S() const { return e.YS; }
    double shape(double beta, double y) const { return yShape(beta, y); }
    double exponent(double beta, double t) const { return yExponent(p.Dy, beta, t); }
    // At very short times the image series applies; it is left to direct().
    bool seriesAt(double t) const {
        return p.IWIDTH != 0 && p.NMAX >= 1 && yUsesEigenfunctions(p.Dy, t, p.W);
    }
    double fromSeries(double sum) const { return yFactorFromSeries(sum, p); }
    double direct(double y, double t, SeriesWarnings& w) const { return yFactor(y, t, p, e, w); }
    double initial(double y) const { return Y0(y, p); }
};

struct ZRules {
    static constexpr char axis = 'Z';
    const TransportParams& p;
    const EigenData& e;

    std::span<const double> beta() const { return e.betaZ; }
    std::span<const double> c() const { return e.cZ; }
    std::span<const double> S() const { return e.ZS; }
    double shape(double beta, double z) const { return zShapeFast(beta, p.hPrime, z); }
    double exponent(double beta, double t) const { return zExponent(beta, p.Dz, t); }
    // The depth series has no image regime.
    bool seriesAt(double) const { return p.IDEPTH != 0 && p.NMAX >= 1; }
    double fromSeries(double sum) const { return zFactorFromSeries(sum, p); }
    double direct(double z, double t, SeriesWarnings& w) const { return zFactor(z, t, p, e, w); }
    double initial(double z) const { return Z0(z, p); }
};

// The eigenfunction series of one direction at every grid row (or level) of
// one time step, with the same terms and Euler sums as SERIESY / SERIESZ.
// The shapes of the terms are kept across steps; they are formed lazily, up
// to the largest term number any step has needed.
template <class Rules> class SeriesRows {
public:
    SeriesRows(std::span<const double> coords, const Rules& rules)
        : coords_(coords), rules_(rules), beta_(rules.beta()), c_(rules.c()), S_(rules.S()),
          nmax_(rules.p.NMAX) {}

    // Sums of all rows at time t, then read with sum(r) and converged(r).
    void evaluate(double t) {
        const std::size_t rows = coords_.size();
        sums_.assign(rows, 0.0);
        converged_.assign(rows, 0);
        if (nmax_ < 1 || rows == 0) {
            return;
        }
        assert(beta_.size() >= static_cast<std::size_t>(nmax_) &&
               c_.size() >= static_cast<std::size_t>(nmax_) &&
               S_.size() >= static_cast<std::size_t>(nmax_));
        decay_.clear();
        cut_.clear();
        for (std::size_t r = 0; r < rows; ++r) {
            bool converged = false;
            sums_[r] = scaledEulerSum(
                nmax_,
                [&](int n) {
                    prepare(n, t);
                    return termAt(n, r);
                },
                converged);
            converged_[r] = converged ? 1 : 0;
        }
    }
    double sum(std::size_t r) const { return sums_[r]; }
    bool converged(std::size_t r) const { return converged_[r] != 0; }

private:
    // Makes the shapes and the decay at time t of term n available.
    void prepare(int n, double t) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        if (shapes_.size() < (i + 1) * coords_.size()) {
            for (double x : coords_) {
                shapes_.push_back(rules_.shape(beta_[i], x));
            }
        }
        if (decay_.size() < i + 1) {
            const double b = rules_.exponent(beta_[i], t);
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

    std::span<const double> coords_;
    const Rules& rules_;
    std::span<const double> beta_, c_, S_;
    int nmax_;
    std::vector<double> shapes_; // term-major: shape of term n at row r at (n-1)*rows + r
    std::vector<double> decay_;  // exp(-b) of term n at the current step
    std::vector<char> cut_;      // term n of the current step is beyond the exponent limit
    std::vector<double> sums_;   // of every row at the current step
    std::vector<char> converged_;
};

// A warning with the time step it belongs to, so that the warnings of
// separately filled rows can be put back into the loop order.
struct StepWarning {
    int step;
    SeriesWarning warning;
};
using StepWarnings = std::vector<StepWarning>;

// What one fill of a direction covers: the rows (levels) `coords`, which
// are table indices firstIndex, firstIndex + 1, ..., at steps 1..KEND.
template <class Rules> struct DirectionInputs {
    Rules rules;
    std::span<const double> coords;
    int firstIndex;
    int KEND;
};

// Where it goes: the table, and the warnings tagged with their steps.
struct DirectionOutputs {
    FactorTable& table;
    StepWarnings& warnings;
};

// Step 1 of the table: the initial values.
template <class Rules>
void fillInitialValues(const DirectionInputs<Rules>& in, const DirectionOutputs& out) {
    for (std::size_t r = 0; r < in.coords.size(); ++r) {
        out.table.at(in.firstIndex + static_cast<int>(r), 1) = in.rules.initial(in.coords[r]);
    }
}

// One step from the eigenfunction series of all rows together, each sum
// finished into its factor (constant term, full-width or full-depth rule,
// clamp); rows whose sum has not converged are warned about.
template <class Rules>
void fillStepFromSeries(const DirectionInputs<Rules>& in, SeriesRows<Rules>& series, int s,
                        double t, const DirectionOutputs& out, SeriesWarnings& stepWarnings) {
    series.evaluate(t);
    for (std::size_t r = 0; r < in.coords.size(); ++r) {
        out.table.at(in.firstIndex + static_cast<int>(r), s) = in.rules.fromSeries(series.sum(r));
        if (!series.converged(r)) {
            stepWarnings.push_back({Rules::axis, in.coords[r], t});
        }
    }
}

// One step node by node: the image series of very short times and the
// unbounded formulas.
template <class Rules>
void fillStepNodeByNode(const DirectionInputs<Rules>& in, int s, double t,
                        const DirectionOutputs& out, SeriesWarnings& stepWarnings) {
    for (std::size_t r = 0; r < in.coords.size(); ++r) {
        out.table.at(in.firstIndex + static_cast<int>(r), s) =
            in.rules.direct(in.coords[r], t, stepWarnings);
    }
}

// One direction of the tables at every step.
template <class Rules>
void fillDirection(const DirectionInputs<Rules>& in, const DirectionOutputs& out) {
    SeriesRows<Rules> series(in.coords, in.rules);
    SeriesWarnings stepWarnings;
    fillInitialValues(in, out);
    for (int s = 2; s <= in.KEND; ++s) {
        const double t = static_cast<double>(s - 1) * in.rules.p.dt;
        stepWarnings.clear();
        if (in.rules.seriesAt(t)) {
            fillStepFromSeries(in, series, s, t, out, stepWarnings);
        } else {
            fillStepNodeByNode(in, s, t, out, stepWarnings);
        }
        for (const auto& w : stepWarnings) {
            out.warnings.push_back({s, w});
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
    // Every entry is written below: tables of the right size are kept.
    if (Ytab.points() != NY || Ytab.steps() != KEND) {
        Ytab = FactorTable(NY, KEND);
    }
    if (Ztab.points() != NZ || Ztab.steps() != KEND) {
        Ztab = FactorTable(NZ, KEND);
    }
    if (KEND < 1) {
        return;
    }
    auto fillY = [&](std::size_t first, std::size_t count, StepWarnings& out) {
        fillDirection(
            DirectionInputs<YRules>{
                {p, e}, y.subspan(first, count), static_cast<int>(first) + 1, KEND},
            {Ytab, out});
    };
    auto fillZ = [&](StepWarnings& out) {
        fillDirection(DirectionInputs<ZRules>{{p, e}, z, 1, KEND}, {Ztab, out});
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
