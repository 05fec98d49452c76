#pragma once
// Euler transformation of an alternating-ish series in the van Wijngaarden
// form, with the acceptance rule of the bounded-aquifer series: a table of at
// most 15 partial averages, and convergence after five consecutive increments
// each no larger than 1.0e-6 times the running sum.
//
// Defined inline: the direct evaluations feed it a term at a time.

#include <array>
#include <cmath>

namespace velmor {

class EulerSum {
public:
    static constexpr int maxTable = 15;      // at most 15 averaged differences
    static constexpr int neededSmall = 5;    // five small increments in a row
    static constexpr double relTol = 1.0e-6; // relative acceptance of an increment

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

    double sum() const { return sum_; }

    // A sum part way through: the first `used` table entries w, the small
    // increments counted so far and the running sum, as add leaves them.
    static EulerSum resumed(const std::array<double, maxTable>& w, int used, int small,
                            double sum) {
        EulerSum s(0.0);
        s.w_ = w;
        s.used_ = used;
        s.small_ = small;
        s.sum_ = sum;
        return s;
    }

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

    std::array<double, maxTable> w_{};
    int used_ = 1;
    int small_ = 0;
    double sum_ = 0.0;
};

} // namespace velmor
