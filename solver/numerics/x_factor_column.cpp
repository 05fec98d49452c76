/*
 * Fills the table of one column's x factors for an output time, reusing values kept from earlier
 * calls. Each call rewrites the kept values and the returned table without locking, so threads
 * must not call tabulate on the same object at once.
 */
#include "solver/numerics/x_factor_column.h"

#include "solver/numerics/time_integration.h"

#include <bit>
#include <cassert>
#include <cstddef>

namespace velmor {

XFactorColumn::XFactorColumn(double x, int steps) : x_(x) {
    const std::size_t n = static_cast<std::size_t>(steps > 0 ? steps : 0);
    tauBits_.reserve(n);
    value_.reserve(n);
    known_.reserve(n);
    table_.reserve(n);
}

std::span<const double> XFactorColumn::tabulate(const TransportParams& p, double t, int N) {
    assert(N >= 1);
    const int j = currentStep(t, p.dt);
    const int terms = xFactorTerms(N, p.INSTANT);
    table_.resize(static_cast<std::size_t>(terms));
    assert(terms <= j);
    for (int k = 1; k <= terms; ++k) {
        double& entry = table_[static_cast<std::size_t>(k - 1)];
        if (k == j) {
            // The current step's release: its initial value, not a function of tau.
            entry = decayedXFactor(x_, p, t, k, j);
            continue;
        }
        // Steps of equal age share a slot: j = 5, k = 2 and j = 6, k = 3 both give index 2. The
        // case k == j is handled above, so the index cannot go negative.
        const std::size_t m = static_cast<std::size_t>(j - k - 1); // m - 2, with m = j - k + 1
        if (m >= known_.size()) {
            known_.resize(m + 1, 0);
            tauBits_.resize(m + 1);
            value_.resize(m + 1);
        }
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(releaseElapsed(p, t, k));
        // The flag is needed because a newly added slot holds zero bits, which are also those of
        // tau = 0.0.
        if (known_[m] == 0 || tauBits_[m] != bits) {
            known_[m] = 1;
            tauBits_[m] = bits;
            value_[m] = decayedXFactor(x_, p, t, k, j);
        }
        entry = value_[m];
    }
    return table_;
}

} // namespace velmor
