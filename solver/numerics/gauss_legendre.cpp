#include "solver/numerics/constants.h"
#include "solver/numerics/time_integration.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace velmor {

namespace {
// Newton iteration stops once a step is no larger than this (deliberately
// near the double resolution of nodes in [-1, 1]).
constexpr double newtonTolerance = 3.0e-14;
} // namespace

void GLNODES(double a, double b, int n, std::vector<double>& xi, std::vector<double>& omega) {
    assert(n >= 0);
    const std::size_t size = static_cast<std::size_t>(n);
    xi.assign(size, 0.0);
    omega.assign(size, 0.0);
    const int m = (n + 1) / 2;
    const double xm = 0.5 * (a + b);
    const double xl = 0.5 * (b - a);
    const double dn = static_cast<double>(n);
    // The roots' Newton iterations are independent: a few advance side by
    // side, so that each one's chain of the recurrence runs while the
    // others wait on theirs, and every root takes exactly the steps it
    // would take alone.
    constexpr int side = 4;
    for (int first = 1; first <= m; first += side) {
        const int count = std::min(side, m - first + 1);
        std::array<double, side> z{};
        std::array<double, side> pp{};
        std::array<bool, side> iterating{};
        for (int k = 0; k < count; ++k) {
            // Start near the i-th largest root of P_n.
            const double i = static_cast<double>(first + k);
            z[k] = std::cos(glStartPi * (i - 0.25) / (dn + 0.5));
            iterating[k] = true;
        }
        for (bool any = true; any;) {
            // P_n(z) in p1 and P_{n-1}(z) in p2 by the three-term recurrence.
            std::array<double, side> p1{};
            p1.fill(1.0);
            std::array<double, side> p2{};
            for (int j = 1; j <= n; ++j) {
                const double dj = static_cast<double>(j);
                for (int k = 0; k < side; ++k) {
                    const double p3 = p2[k];
                    p2[k] = p1[k];
                    p1[k] = ((2.0 * dj - 1.0) * z[k] * p2[k] - (dj - 1.0) * p3) * (1.0 / dj);
                }
            }
            any = false;
            for (int k = 0; k < count; ++k) {
                if (iterating[k]) {
                    pp[k] = dn * (z[k] * p1[k] - p2[k]) / (z[k] * z[k] - 1.0);
                    const double z1 = z[k];
                    z[k] = z1 - p1[k] / pp[k];
                    iterating[k] = std::fabs(z[k] - z1) > newtonTolerance;
                    any = any || iterating[k];
                }
            }
        }
        for (int k = 0; k < count; ++k) {
            const int i = first + k;
            const std::size_t lo = static_cast<std::size_t>(i - 1);
            const std::size_t hi = static_cast<std::size_t>(n - i);
            xi[lo] = xm - xl * z[k];
            xi[hi] = xm + xl * z[k];
            omega[lo] = 2.0 * xl / ((1.0 - z[k] * z[k]) * (pp[k] * pp[k]));
            omega[hi] = omega[lo];
        }
    }
}

} // namespace velmor
