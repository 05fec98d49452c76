#pragma once
// Euler transformation of an alternating-ish series in the van Wijngaarden
// form, with the acceptance rule of the bounded-aquifer series: a table of at
// most 15 partial averages, and convergence after five consecutive increments
// each no larger than 1.0e-6 times the running sum.
//
// Defined inline: the series of the grid tables feed it millions of terms.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace velmor {

class EulerSum {
public:
    // Term 1: w[1] = T1, S = 0.5*T1. No convergence test follows it.
    explicit EulerSum(double firstTerm) : sum_(0.5 * firstTerm) { w_[0] = firstTerm; }

    // Adds the next term; returns true once the sum has converged (the fifth
    // small increment in a row). The sum must not be fed after that.
    bool add(double term) {
        // Push the new term through the table of successive averages: w[i]
        // keeps the i-th averaged difference of the latest terms.
        double v = term;
        for (int i = 0; i < used_; ++i) {
            const double old = w_[i];
            w_[i] = v;
            v = 0.5 * (old + v);
        }
        return finish(v);
    }

    // EulerSum::add on L sums at once (each with exactly its own arithmetic);
    // interleaving L independent averaging chains keeps the processor busy
    // where one chain would wait on every addition.
    template <int L>
    static void addLanes(EulerSum* const s[L], const double term[L], bool converged[L]) {
        double v[L];
        int u[L];
        int deepest = 0;
        for (int k = 0; k < L; ++k) {
            v[k] = term[k];
            u[k] = s[k]->used_;
            deepest = std::max(deepest, u[k]);
        }
        for (int i = 0; i < deepest; ++i) {
            for (int k = 0; k < L; ++k) {
                if (i < u[k]) {
                    const double old = s[k]->w_[i];
                    s[k]->w_[i] = v[k];
                    v[k] = 0.5 * (old + v[k]);
                }
            }
        }
        for (int k = 0; k < L; ++k) {
            converged[k] = s[k]->finish(v[k]);
        }
    }

    double sum() const { return sum_; }

private:
    // The rest of add once the averages are formed: v is the new deepest average.
    bool finish(double v) {
        double delta = v;
        // A table entry is added while the averages still shrink (strictly,
        // against the last entry just stored) and the table has room.
        if (std::fabs(v) < std::fabs(w_[used_ - 1]) && used_ < maxTable) {
            w_[used_] = v;
            ++used_;
            delta = 0.5 * v;
        }
        sum_ += delta;
        if (std::fabs(delta) <= relTol * std::fabs(sum_)) {
            ++small_;
        } else {
            small_ = 0;
        }
        return small_ == neededSmall;
    }

    static constexpr int maxTable = 15;      // at most 15 averaged differences
    static constexpr int neededSmall = 5;    // five small increments in a row
    static constexpr double relTol = 1.0e-6; // relative acceptance of an increment
    std::array<double, maxTable> w_{};
    int used_ = 1;
    int small_ = 0;
    double sum_ = 0.0;
};

// Sums `count` independent series at once, each exactly as EulerSum alone
// would: term(n, i) gives term n of series i, and prepare(n) is called once
// before the terms n are asked for. Terms 1..nmax (nmax >= 1); each series
// stops at its own convergence. Four series at a time advance together.
template <class Prepare, class Term>
void sumSeriesTogether(int nmax, std::size_t count, Prepare prepare, Term term,
                       std::vector<double>& sums, std::vector<char>& converged) {
    constexpr std::size_t lanes = 4;
    sums.assign(count, 0.0);
    converged.assign(count, 0);
    std::vector<EulerSum> sum;
    sum.reserve(count);
    prepare(1);
    for (std::size_t i = 0; i < count; ++i) {
        sum.emplace_back(term(1, i));
    }
    std::vector<std::size_t> active(count);
    for (std::size_t i = 0; i < count; ++i) {
        active[i] = i;
    }
    for (int n = 2; n <= nmax && !active.empty(); ++n) {
        prepare(n);
        std::size_t kept = 0;
        std::size_t a = 0;
        for (; a + lanes <= active.size(); a += lanes) {
            EulerSum* group[lanes];
            double t[lanes];
            for (std::size_t k = 0; k < lanes; ++k) {
                group[k] = &sum[active[a + k]];
                t[k] = term(n, active[a + k]);
            }
            bool done[lanes];
            EulerSum::addLanes<lanes>(group, t, done);
            for (std::size_t k = 0; k < lanes; ++k) {
                const std::size_t i = active[a + k];
                if (done[k]) {
                    converged[i] = 1;
                } else {
                    active[kept++] = i;
                }
            }
        }
        for (; a < active.size(); ++a) {
            const std::size_t i = active[a];
            if (sum[i].add(term(n, i))) {
                converged[i] = 1;
            } else {
                active[kept++] = i;
            }
        }
        active.resize(kept);
    }
    for (std::size_t i = 0; i < count; ++i) {
        sums[i] = sum[i].sum();
    }
}

} // namespace velmor
