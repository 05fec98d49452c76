/*
 * Tests GLNODES, which fills xi and w with the nodes and weights of an n-point Gauss-Legendre rule
 * on [a, b]. Three tests check it against known integrals and closed forms. The last compares bits
 * with oneRootAtATime, a plain reference loop, so reordering floating-point operations on either
 * side can fail it even if the rule stays accurate.
 */
#include "solver/numerics/time_integration.h"

#include "solver/numerics/constants.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velmor {
namespace {

TEST(GlNodes, OneAndTwoPoints) {
    std::vector<double> xi;
    std::vector<double> w;
    GLNODES(-1.0, 1.0, 1, xi, w);
    ASSERT_EQ(xi.size(), 1u);
    // For n = 1 the polynomial is z itself with slope 1, so a Newton step lands on 0 and the
    // weight is 2, both without rounding.
    EXPECT_EQ(xi[0], 0.0);
    EXPECT_EQ(w[0], 2.0);
    GLNODES(-1.0, 1.0, 2, xi, w);
    ASSERT_EQ(xi.size(), 2u);
    EXPECT_NEAR(xi[0], -1.0 / std::sqrt(3.0), 3.0e-14);
    EXPECT_NEAR(xi[1], 1.0 / std::sqrt(3.0), 3.0e-14);
    EXPECT_NEAR(w[0], 1.0, 3.0e-14);
    EXPECT_EQ(w[0], w[1]);
}

TEST(GlNodes, ExactForPolynomialsUpToDegreeTwoNMinusOne) {
    for (int n : {3, 5, 8, 64}) {
        std::vector<double> xi;
        std::vector<double> w;
        GLNODES(-1.0, 1.0, n, xi, w);
        ASSERT_EQ(xi.size(), static_cast<std::size_t>(n));
        double weights = 0.0;
        for (int i = 0; i < n; ++i) {
            weights += w[i];
            if (i > 0) {
                EXPECT_LT(xi[i - 1], xi[i]) << "ascending, n " << n;
            }
            // For odd n the middle node meets its own negative here, which only a zero passes.
            EXPECT_EQ(xi[i], -xi[n - 1 - i]) << "symmetric, n " << n;
        }
        EXPECT_NEAR(weights, 2.0, 1e-13) << n;
        // Integral of x^d over [-1, 1] for even d < 2n: 2/(d + 1).
        for (int d = 2; d < 2 * n && d <= 40; d += 2) {
            // Odd powers cancel by symmetry, so only even d are tried: n = 3 takes d = 2 and 4,
            // expecting 2/3 and 2/5.
            double integral = 0.0;
            for (int i = 0; i < n; ++i) {
                integral += w[i] * std::pow(xi[i], d);
            }
            EXPECT_NEAR(integral, 2.0 / (d + 1), 1e-13) << "n " << n << " d " << d;
        }
        if (n % 2 == 1) {
            EXPECT_NEAR(xi[n / 2], 0.0, 1e-16);
        }
    }
}

TEST(GlNodes, MappedInterval) {
    std::vector<double> xi;
    std::vector<double> w;
    GLNODES(2.0, 6.0, 4, xi, w);
    double weights = 0.0;
    double cubic = 0.0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(xi[i], 2.0);
        EXPECT_LT(xi[i], 6.0);
        weights += w[i];
        cubic += w[i] * xi[i] * xi[i] * xi[i];
    }
    EXPECT_NEAR(weights, 4.0, 1e-13);
    // Four points are exact up to degree 7, so the cubic must give (1296 - 16)/4 = 320.
    EXPECT_NEAR(cubic, (6.0 * 6.0 * 6.0 * 6.0 - 2.0 * 2.0 * 2.0 * 2.0) / 4.0, 1e-11);
}

// The roots one at a time, each by its own Newton iteration: the rule the
// side-by-side iteration must give bit for bit (the listings print its
// nodes' last digits through every quadrature sum).
void oneRootAtATime(double a, double b, int n, std::vector<double>& xi, std::vector<double>& w) {
    xi.assign(static_cast<std::size_t>(n), 0.0);
    w.assign(static_cast<std::size_t>(n), 0.0);
    const double dn = n;
    for (int i = 1; i <= (n + 1) / 2; ++i) {
        double z = std::cos(glStartPi * (i - 0.25) / (dn + 0.5));
        double z1 = 0.0;
        double pp = 0.0;
        do {
            double p1 = 1.0;
            double p2 = 0.0;
            // After the loop p1 is P_n(z) and p2 is P_{n-1}(z). Multiplying by 1.0 / j can round
            // differently from dividing by j, so the form matters.
            for (int j = 1; j <= n; ++j) {
                const double p3 = p2;
                p2 = p1;
                p1 = ((2.0 * j - 1.0) * z * p2 - (j - 1.0) * p3) * (1.0 / j);
            }
            pp = dn * (z * p1 - p2) / (z * z - 1.0);
            z1 = z;
            z = z1 - p1 / pp;
        } while (std::fabs(z - z1) > 3.0e-14);
        const double xm = 0.5 * (a + b);
        const double xl = 0.5 * (b - a);
        // Roots come largest first, so subtracting z puts the nodes in ascending order. For odd n
        // the last pass writes the middle node twice: n = 5, i = 3 hits index 2 both times.
        xi[static_cast<std::size_t>(i - 1)] = xm - xl * z;
        xi[static_cast<std::size_t>(n - i)] = xm + xl * z;
        // pp is the slope at z1, before the last Newton step, while z has already moved;
        // re-evaluating it at z could change the last bits.
        w[static_cast<std::size_t>(i - 1)] = 2.0 * xl / ((1.0 - z * z) * (pp * pp));
        w[static_cast<std::size_t>(n - i)] = w[static_cast<std::size_t>(i - 1)];
    }
}

TEST(GlNodes, RootsFoundSideBySideHaveTheBitsOfEachRootAlone) {
    for (int n = 1; n <= 104; ++n) {
        for (const auto& [a, b] : {std::pair{-1.0, 1.0}, std::pair{0.0, 3.7}}) {
            std::vector<double> xi;
            std::vector<double> w;
            std::vector<double> xiAlone;
            std::vector<double> wAlone;
            GLNODES(a, b, n, xi, w);
            oneRootAtATime(a, b, n, xiAlone, wAlone);
            ASSERT_EQ(xi.size(), xiAlone.size());
            for (std::size_t i = 0; i < xi.size(); ++i) {
                // Comparing bits also tells -0.0 from 0.0, which EXPECT_EQ on doubles takes as
                // equal.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(xi[i]),
                          std::bit_cast<std::uint64_t>(xiAlone[i]))
                    << "n " << n << " node " << i;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(w[i]),
                          std::bit_cast<std::uint64_t>(wAlone[i]))
                    << "n " << n << " weight " << i;
            }
        }
    }
}

} // namespace
} // namespace velmor
