// The listing's and concentration file's number fields, character by character.
#include "solver/fortran_write.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace velmor {
namespace {

struct Case {
    double value;
    int width;
    int decimals;
    const char* expected;
};

TEST(FortranWrite, ExponentFormHasLeadingZeroAndFourOrThreeDigits) {
    const Case cases[] = {
        {1.234, 12, 4, "  0.1234E+01"},
        {-1.234, 12, 4, " -0.1234E+01"},
        {1.23, 12, 3, "   0.123E+01"},
        {0.0, 12, 4, "  0.0000E+00"},
        {-0.0, 12, 4, "  0.0000E+00"},
        {0.001, 12, 4, "  0.1000E-02"},
        {5475.0, 12, 4, "  0.5475E+04"},
        {365.0, 12, 3, "   0.365E+03"},
        // Rounding carries into a new leading digit and raises the exponent.
        {9.99996, 12, 4, "  0.1000E+02"},
        {0.99996, 12, 4, "  0.1000E+01"},
        // An exact tie (0.03125 = 0.3125E-01) rounds away from zero.
        {0.03125, 12, 3, "   0.313E-01"},
        {-0.03125, 12, 3, "  -0.313E-01"},
        // Three-digit exponents drop the letter E.
        {1.23e99, 12, 3, "   0.123+100"},
        {1.0e-120, 12, 3, "   0.100-119"},
        {1.0e-100, 12, 4, "  0.1000E-99"},
        {1.0e-300, 12, 4, "  0.1000-299"},
        // Too narrow for the leading zero: it is dropped before asterisks.
        {-1.234, 10, 4, "-.1234E+01"},
        {-1.234, 9, 4, "*********"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatE(c.value, c.width, c.decimals), c.expected) << c.value;
    }
}

TEST(FortranWrite, ScaledExponentFormHasOneDigitBeforeThePoint) {
    const Case cases[] = {
        {1.234, 12, 3, "   1.234E+00"},     {1.234e-3, 12, 3, "   1.234E-03"},
        {-1.234e-3, 12, 3, "  -1.234E-03"}, {0.0, 12, 3, "   0.000E+00"},
        {365.0, 12, 3, "   3.650E+02"},     {1.0e-120, 12, 3, "   1.000-120"},
        {9.9996, 12, 3, "   1.000E+01"},    {1.5e250, 12, 3, "   1.500+250"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatScaledE(c.value, c.width, c.decimals), c.expected) << c.value;
    }
}

TEST(FortranWrite, FixedFormRoundsAndFillsOverflowWithAsterisks) {
    const Case cases[] = {
        {100.0, 12, 0, "        100."},
        {12.6, 12, 0, "         13."},
        {18.75, 12, 0, "         19."},
        {50.0, 5, 0, "  50."},
        {-12.5, 5, 0, " -13."},
        {2.5, 5, 0, "   3."},
        {0.0, 5, 0, "   0."},
        {-0.4, 5, 0, "   0."},
        {9999.4, 5, 0, "9999."},
        {10000.0, 5, 0, "*****"},
        {-1000.0, 5, 0, "*****"},
        {1.0e12, 12, 0, "************"},
        {12.5, 10, 2, "     12.50"},
        {-0.125, 10, 2, "     -0.13"},
        {0.0, 10, 2, "      0.00"},
        {109.5, 8, 2, "  109.50"},
        {99999.999, 8, 2, "********"},
        {0.5, 4, 2, "0.50"},
        {0.5, 3, 2, ".50"},
        {1.0e305, 10, 2, "**********"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatF(c.value, c.width, c.decimals), c.expected) << c.value;
    }
}

TEST(FortranWrite, IntegersRightJustifiedOrAsterisks) {
    EXPECT_EQ(formatI(41, 5), "   41");
    EXPECT_EQ(formatI(-3, 5), "   -3");
    EXPECT_EQ(formatI(99999, 5), "99999");
    EXPECT_EQ(formatI(100000, 5), "*****");
    EXPECT_EQ(formatI(-10000, 5), "*****");
}

TEST(FortranWrite, NonFiniteValuesAreNamed) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatE(inf, 12, 4), "    Infinity");
    EXPECT_EQ(formatScaledE(-inf, 12, 3), "   -Infinity");
    EXPECT_EQ(formatF(std::nan(""), 5, 0), "  NaN");
    EXPECT_EQ(formatF(inf, 5, 0), "  Inf");
}

} // namespace
} // namespace velmor
