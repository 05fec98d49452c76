#include "solver/numerics/time_integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmor {
namespace {

TEST(GlNodes, OneAndTwoPoints) {
    std::vector<double> xi;
    std::vector<double> w;
    GLNODES(-1.0, 1.0, 1, xi, w);
    ASSERT_EQ(xi.size(), 1u);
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
            EXPECT_EQ(xi[i], -xi[n - 1 - i]) << "symmetric, n " << n;
        }
        EXPECT_NEAR(weights, 2.0, 1e-13) << n;
        // Integral of x^d over [-1, 1] for even d < 2n: 2/(d + 1).
        for (int d = 2; d < 2 * n && d <= 40; d += 2) {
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
    EXPECT_NEAR(cubic, (6.0 * 6.0 * 6.0 * 6.0 - 2.0 * 2.0 * 2.0 * 2.0) / 4.0, 1e-11);
}

} // namespace
} // namespace velmor
