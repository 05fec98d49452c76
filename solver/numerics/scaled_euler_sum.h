#pragma once
// The sum of a series as EulerSum (euler_sum.h) forms it, bit for bit, in
// about half the time, for the fast paths.
//
// Pushing a term through EulerSum's table is a chain of dependent steps
// v = 0.5*(w[i] + v), an addition and a halving each. Here entry i is kept
// as W[i] = 2^i*w[i] and the value on its way as u = 2^i*v at level i, so a
// step is the one addition u = W[i] + u: 2^(i+1)*0.5*(w[i] + v) is
// 2^i*(w[i] + v), and scaling by a power of two commutes with IEEE rounding
// as long as nothing overflows and nothing comes near the subnormal range.
// Both are certain while every term is 0 or of a magnitude between 2^-800
// and 2^900 (the values in the table are then multiples of 2^-867, never
// larger than the largest term, and at most 2^16 times that when scaled);
// the first term outside that range turns the table back into EulerSum's
// plain one (exactly: the entries are only scaled) and the sum goes on as
// EulerSum itself. The terms of the bounded-aquifer series lie far inside.
//
// Defined inline: the grid tables and the observation points feed it
// millions of terms.

#include "solver/numerics/euler_sum.h"

#include <array>
#include <cmath>

namespace velmor {

namespace scaled_euler {

inline constexpr int maxTable = EulerSum::maxTable;

// 2^-k, k = 0..maxTable.
inline constexpr std::array<double, maxTable + 1> powerOfHalf = [] {
    std::array<double, maxTable + 1> a{};
    double h = 1.0;
    for (double& x : a) {
        x = h;
        h *= 0.5;
    }
    return a;
}();

// The magnitudes a nonzero term may have for the scaled table to stay exact.
inline constexpr double smallestTerm = 0x1p-800;
inline constexpr double largestTerm = 0x1p900;

inline bool inRange(double term) {
    const double a = std::fabs(term);
    return a == 0.0 || (a >= smallestTerm && a <= largestTerm);
}

} // namespace scaled_euler

// Terms 1..nmax (nmax >= 1) of term(n), summed as EulerSum sums them and
// stopped at its convergence; `converged` tells whether the sum converged
// within the nmax terms.
template <class Term> double scaledEulerSum(int nmax, Term term, bool& converged) {
    using namespace scaled_euler;
    std::array<double, maxTable> W{};
    int used = 1;
    int small = 0;
    const double first = term(1);
    double sum = 0.5 * first;
    W[0] = first;
    converged = false;
    int n = 2;
    if (inRange(first)) {
        for (; n <= nmax; ++n) {
            const double t = term(n);
            if (!inRange(t)) {
                break;
            }
            double u = t;
            for (int i = 0; i < used; ++i) {
                const double old = W[static_cast<std::size_t>(i)];
                W[static_cast<std::size_t>(i)] = u;
                u = old + u;
            }
            // u is 2^used times EulerSum's new deepest average v, W[used - 1]
            // 2^(used - 1) times the entry it compares v with.
            const std::size_t last = static_cast<std::size_t>(used);
            double delta = u * powerOfHalf[last];
            if (std::fabs(u) < 2.0 * std::fabs(W[last - 1]) && used < maxTable) {
                W[last] = u;
                ++used;
                delta = u * powerOfHalf[last + 1];
            }
            sum += delta;
            small = std::fabs(delta) <= EulerSum::relTol * std::fabs(sum) ? small + 1 : 0;
            if (small == EulerSum::neededSmall) {
                converged = true;
                return sum;
            }
        }
        if (n > nmax) {
            return sum;
        }
    }
    // A term out of range (or the first one): on as EulerSum, from the
    // entries unscaled.
    std::array<double, maxTable> w{};
    for (int i = 0; i < used; ++i) {
        w[static_cast<std::size_t>(i)] =
            W[static_cast<std::size_t>(i)] * powerOfHalf[static_cast<std::size_t>(i)];
    }
    EulerSum plain = n == 2 ? EulerSum(first) : EulerSum::resumed(w, used, small, sum);
    for (; n <= nmax; ++n) {
        if (plain.add(term(n))) {
            converged = true;
            return plain.sum();
        }
    }
    return plain.sum();
}

} // namespace velmor
