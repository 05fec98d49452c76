#pragma once
// Euler transformation of an alternating-ish series in the van Wijngaarden
// form, with the acceptance rule of the bounded-aquifer series: a table of at
// most 15 partial averages, and convergence after five consecutive increments
// each no larger than 1.0e-6 times the running sum.
//
// Defined inline: the series of the grid tables feed it millions of terms.

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace velmor {

namespace euler_sum_rules {
inline constexpr int maxTable = 15;      // at most 15 averaged differences
inline constexpr int neededSmall = 5;    // five small increments in a row
inline constexpr double relTol = 1.0e-6; // relative acceptance of an increment
} // namespace euler_sum_rules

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
        double delta = v;
        // A table entry is added while the averages still shrink (strictly,
        // against the last entry just stored) and the table has room.
        if (std::fabs(v) < std::fabs(w_[used_ - 1]) && used_ < euler_sum_rules::maxTable) {
            w_[used_] = v;
            ++used_;
            delta = 0.5 * v;
        }
        sum_ += delta;
        if (std::fabs(delta) <= euler_sum_rules::relTol * std::fabs(sum_)) {
            ++small_;
        } else {
            small_ = 0;
        }
        return small_ == euler_sum_rules::neededSmall;
    }

    double sum() const { return sum_; }

private:
    std::array<double, euler_sum_rules::maxTable> w_{};
    int used_ = 1;
    int small_ = 0;
    double sum_ = 0.0;
};

// Many independent Euler sums ("lanes") advanced together, term by term, each
// with exactly the arithmetic of EulerSum. The lanes' tables are stored level
// by level, so that one averaging level of all lanes is one pass over
// independent values instead of a chain of dependent ones. A lane leaves the
// active set once converged; its sum stays available.
class EulerSumLanes {
public:
    explicit EulerSumLanes(std::span<const double> firstTerms)
        : lanes_(firstTerms.size()), w_(lanes_ * euler_sum_rules::maxTable, 0.0), v_(lanes_, 0.0),
          used_(lanes_, 1), small_(lanes_, 0), sum_(lanes_, 0.0), id_(lanes_),
          finalSum_(lanes_, 0.0), converged_(lanes_, 0), active_(lanes_) {
        for (std::size_t a = 0; a < lanes_; ++a) {
            w_[a] = firstTerms[a];
            sum_[a] = 0.5 * firstTerms[a];
            id_[a] = a;
        }
    }

    std::size_t active() const { return active_; }
    // The lane (index into firstTerms) in active slot a.
    std::size_t lane(std::size_t a) const { return id_[a]; }

    // Adds terms[a] to the lane in active slot a, for every active slot;
    // then the lanes that converged leave (the slots are reordered).
    void add(std::span<const double> terms) {
        assert(terms.size() >= active_);
        const std::size_t n = active_;
        double* v = v_.data();
        std::copy_n(terms.data(), n, v);
        int deepest = 0;
        for (std::size_t a = 0; a < n; ++a) {
            deepest = std::max(deepest, used_[a]);
        }
        // w[i] = v; v = 0.5*(old + v) for the levels i < used of each lane.
        for (int i = 0; i < deepest; ++i) {
            double* wi = w_.data() + static_cast<std::size_t>(i) * lanes_;
            for (std::size_t a = 0; a < n; ++a) {
                const bool inTable = i < used_[a];
                const double old = wi[a];
                const double averaged = 0.5 * (old + v[a]);
                wi[a] = inTable ? v[a] : old;
                v[a] = inTable ? averaged : v[a];
            }
        }
        for (std::size_t a = 0; a < n; ++a) {
            const int used = used_[a];
            double delta = v[a];
            const double last = w_[static_cast<std::size_t>(used - 1) * lanes_ + a];
            if (std::fabs(v[a]) < std::fabs(last) && used < euler_sum_rules::maxTable) {
                w_[static_cast<std::size_t>(used) * lanes_ + a] = v[a];
                used_[a] = used + 1;
                delta = 0.5 * v[a];
            }
            sum_[a] += delta;
            if (std::fabs(delta) <= euler_sum_rules::relTol * std::fabs(sum_[a])) {
                ++small_[a];
            } else {
                small_[a] = 0;
            }
        }
        // Converged lanes leave; the last active slot moves into the gap.
        std::size_t a = 0;
        while (a < active_) {
            if (small_[a] != euler_sum_rules::neededSmall) {
                ++a;
                continue;
            }
            finalSum_[id_[a]] = sum_[a];
            converged_[id_[a]] = 1;
            moveSlot(active_ - 1, a);
            --active_;
        }
    }

    // The sum of a lane: final when it converged, the running sum otherwise.
    double sum(std::size_t laneIndex) const {
        if (converged_[laneIndex] != 0) {
            return finalSum_[laneIndex];
        }
        for (std::size_t a = 0; a < active_; ++a) {
            if (id_[a] == laneIndex) {
                return sum_[a];
            }
        }
        return finalSum_[laneIndex];
    }
    bool converged(std::size_t laneIndex) const { return converged_[laneIndex] != 0; }

private:
    void moveSlot(std::size_t from, std::size_t to) {
        if (from == to) {
            return;
        }
        for (int i = 0; i < euler_sum_rules::maxTable; ++i) {
            const std::size_t level = static_cast<std::size_t>(i) * lanes_;
            w_[level + to] = w_[level + from];
        }
        used_[to] = used_[from];
        small_[to] = small_[from];
        sum_[to] = sum_[from];
        id_[to] = id_[from];
    }

    std::size_t lanes_;
    std::vector<double> w_; // level i of active slot a at i*lanes + a
    std::vector<double> v_;
    std::vector<int> used_;
    std::vector<int> small_;
    std::vector<double> sum_;
    std::vector<std::size_t> id_;
    std::vector<double> finalSum_;
    std::vector<char> converged_;
    std::size_t active_;
};

} // namespace velmor
