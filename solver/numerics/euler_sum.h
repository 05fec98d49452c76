#pragma once
// Euler transformation of an alternating-ish series in the van Wijngaarden
// form, with the acceptance rule of the bounded-aquifer series: a table of at
// most 15 partial averages, and convergence after five consecutive increments
// each no larger than 1.0e-6 times the running sum.

#include <array>

namespace velmor {

class EulerSum {
public:
    // Term 1: w[1] = T1, S = 0.5*T1. No convergence test follows it.
    explicit EulerSum(double firstTerm);

    // Adds the next term; returns true once the sum has converged (the fifth
    // small increment in a row). The sum must not be fed after that.
    bool add(double term);

    double sum() const { return sum_; }

private:
    static constexpr int maxTable = 15;      // at most 15 averaged differences
    static constexpr int neededSmall = 5;    // five small increments in a row
    static constexpr double relTol = 1.0e-6; // relative acceptance of an increment
    std::array<double, maxTable> w_{};
    int used_ = 1;
    int small_ = 0;
    double sum_ = 0.0;
};

} // namespace velmor
