#pragma once
// The decayed x factor of one grid column, tabulated output time after
// output time (the table of tabulateXFactor, bit for bit).
//
// The factor of release step k at output step j depends on the column x and
// the elapsed time tau = t - (k - 1)*dt alone (k < j). Output times of a run
// meet the same elapsed times again and again: with tau_m the elapsed time
// of m = j - k + 1 steps, the values are kept by m together with the tau they
// were formed for, and a later output time whose tau for that m has the
// same bits takes the value over instead of evaluating error functions and
// exponentials once more. Where the subtraction leaves other last bits (a dt
// whose multiples are not exact) the value is formed anew, so the table is
// always that of the direct evaluation.

#include "solver/numerics/transport_params.h"

#include <cstdint>
#include <span>
#include <vector>

namespace velmor {

class XFactorColumn {
public:
    // Room is made at once for `steps` output steps (the run's KEND), so
    // that the tables do not grow, and move, output time by output time.
    XFactorColumn(double x, int steps);

    // Element k - 1 is decayedXFactor(x, p, t, k, j) for k = 1..xFactorTerms(N,
    // p.INSTANT); valid until the next call. p must be the same on every call.
    std::span<const double> tabulate(const TransportParams& p, double t, int N);

private:
    double x_;
    std::vector<std::uint64_t> tauBits_; // by m - 2: bits of the tau the value belongs to
    std::vector<double> value_;          // by m - 2
    std::vector<char> known_;            // by m - 2
    std::vector<double> table_;
};

} // namespace velmor
