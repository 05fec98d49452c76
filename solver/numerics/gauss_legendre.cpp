#include "solver/numerics/constants.h"
#include "solver/numerics/time_integration.h"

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
    for (int i = 1; i <= m; ++i) {
        // Start near the i-th largest root of P_n.
        double z = std::cos(glStartPi * (static_cast<double>(i) - 0.25) / (dn + 0.5));
        double z1 = 0.0;
        double pp = 0.0;
        do {
            // P_n(z) in p1 and P_{n-1}(z) in p2 by the three-term recurrence.
            double p1 = 1.0;
            double p2 = 0.0;
            for (int j = 1; j <= n; ++j) {
                const double p3 = p2;
                p2 = p1;
                const double dj = static_cast<double>(j);
                p1 = ((2.0 * dj - 1.0) * z * p2 - (dj - 1.0) * p3) * (1.0 / dj);
            }
            pp = dn * (z * p1 - p2) / (z * z - 1.0);
            z1 = z;
            z = z1 - p1 / pp;
        } while (std::fabs(z - z1) > newtonTolerance);
        const std::size_t lo = static_cast<std::size_t>(i - 1);
        const std::size_t hi = static_cast<std::size_t>(n - i);
        xi[lo] = xm - xl * z;
        xi[hi] = xm + xl * z;
        omega[lo] = 2.0 * xl / ((1.0 - z * z) * (pp * pp));
        omega[hi] = omega[lo];
    }
}

} // namespace velmor
