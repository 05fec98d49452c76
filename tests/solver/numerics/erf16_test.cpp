#include "solver/numerics/erf16.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmor {
namespace {

struct ErfCase {
    double x;
    double expected;
};

TEST(Erf16, ReferenceValuesExactly) {
    // ERF16(0.5) is the value the fifteen successive multiplications give;
    // the others are the published reference values, all to the last bit.
    const ErfCase cases[] = {
        {0.5, 0.52049968707005234}, {1.0, 0.84270103877178726},   {2.0, 0.99532251669055782},
        {3.0, 0.99997773559082359}, {-1.0, -0.84270103877178726}, {0.0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ERF16(c.x), c.expected) << "x = " << c.x;
    }
}

TEST(Erf16, ClampAtThreeIsHard) {
    EXPECT_EQ(ERFC16(0.0), 1.0);
    EXPECT_EQ(ERF16(-0.0), 0.0);
    EXPECT_FALSE(std::signbit(ERF16(-0.0)));
    // x = +-3 still take the polynomial, anything beyond is exactly +-1.
    EXPECT_LT(ERF16(3.0), 1.0);
    EXPECT_GT(ERF16(-3.0), -1.0);
    for (double x : {std::nextafter(3.0, 4.0), 3.5, 10.0, 1.0e300}) {
        EXPECT_EQ(ERF16(x), 1.0) << x;
        EXPECT_EQ(ERFC16(x), 0.0) << x;
        EXPECT_EQ(ERF16(-x), -1.0) << x;
        EXPECT_EQ(ERFC16(-x), 2.0) << x;
    }
    // The jump at the clamp is about 2.2e-5.
    EXPECT_NEAR(ERF16(std::nextafter(3.0, 4.0)) - ERF16(3.0), 2.2264e-5, 1e-8);
}

TEST(Erf16, ComplementIsOddSymmetric) {
    for (double x : {0.0, 1e-9, 0.1, 0.7, 1.3, 2.9, 3.0, 3.01, 7.0}) {
        EXPECT_EQ(ERFC16(-x), 2.0 - ERFC16(x)) << x;
    }
}

TEST(Erf16, StaysWithinTheApproximationErrorOfErf) {
    // Abramowitz and Stegun 7.1.28 is good to 3e-7; single-precision
    // coefficients keep it there. A wrong coefficient breaks this at once.
    for (int i = -300; i <= 300; ++i) {
        const double x = i * 0.01;
        EXPECT_NEAR(ERF16(x), std::erf(x), 3.0e-7) << x;
    }
}

} // namespace
} // namespace velmor
