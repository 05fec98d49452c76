// The listing's and concentration file's number fields, character by character.
#include "solver/fortran_write.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace velmor {
namespace {

// Pins down the text of numbers in fixed-width fields: two exponent forms, a fixed-point form and
// integers. Tables of Case rows hold the expected characters for chosen values. Thousands of
// generated values are then compared with exactEField, which builds the same text independently
// from the full decimal expansion. The put functions are compared with the format functions, so
// their expected text is only as good as the other tests make it. A number too wide for its field
// is expected as asterisks over the whole width.
struct Case {
    double value;
    int width;
    int decimals;
    const char* expected;
};

TEST(FortranWrite, ExponentFormHasLeadingZeroAndFourOrThreeDigits) {
    // The plain form puts all kept digits after the point, so 1.234 is 0.1234 times 10 to the 1.
    // With its sign, -1.234 needs 11 characters: width 10 drops the zero before the point, and
    // width 9 has no room left. Negative zero prints without a sign.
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
    // With 3 decimals this form keeps four significant digits, one more than the plain form, and
    // its exponent is one lower: 1.0e-120 ends in -120 here and in -119 there.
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
    // The point is printed even with 0 decimals, so width 5 holds at most four digits: 9999.4 fits
    // as "9999." and 10000 does not. Ties round away from zero (2.5 to 3., -12.5 to -13.), and
    // -0.4 loses its sign when it rounds to zero.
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
    // The sign takes a column: 99999 just fills width 5, while -10000 needs six.
    EXPECT_EQ(formatI(41, 5), "   41");
    EXPECT_EQ(formatI(-3, 5), "   -3");
    EXPECT_EQ(formatI(99999, 5), "99999");
    EXPECT_EQ(formatI(100000, 5), "*****");
    EXPECT_EQ(formatI(-10000, 5), "*****");
}

TEST(FortranWrite, NonFiniteValuesAreNamed) {
    // Width 12 has room for the full word, width 5 only for "Inf".
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatE(inf, 12, 4), "    Infinity");
    EXPECT_EQ(formatScaledE(-inf, 12, 3), "   -Infinity");
    EXPECT_EQ(formatF(std::nan(""), 5, 0), "  NaN");
    EXPECT_EQ(formatF(inf, 5, 0), "  Inf");
}

// The E forms from the value's exact decimal expansion (a double has at most
// 767 significant digits): the digit after the kept ones decides, a 5 rounding
// away from zero whatever follows, which covers the exact ties.
std::string exactEField(double value, int decimals, bool scaled) {
    // Precision 780 gives 781 digits, beyond the longest exact expansion, so nothing has been
    // rounded before the code below rounds. With point, exponent and terminator the text stays
    // well under 1000 characters.
    char buffer[1000];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, 780)
                         .ptr;
    *end = '\0';
    std::string digits;
    const char* c = buffer;
    // Stops at the 'e', so that c + 1 is the signed exponent read below.
    for (; *c != 'e'; ++c) {
        if (*c != '.') {
            digits += *c;
        }
    }
    int exponent = std::atoi(c + 1);
    const std::size_t kept = static_cast<std::size_t>(scaled ? decimals + 1 : decimals);
    std::string rounded = digits.substr(0, kept);
    // For 0.03125 with three kept digits, "312" is followed by a 5 and becomes "313".
    if (digits[kept] >= '5') {
        std::size_t i = kept;
        // Nines turn to zeros as the carry moves left. If it runs off the front, as with 9.9996 in
        // the scaled form, "9999" becomes "1000" and the exponent rises from 0 to 1.
        for (; i > 0 && rounded[i - 1] == '9'; --i) {
            rounded[i - 1] = '0';
        }
        if (i == 0) {
            rounded.assign(kept, '0');
            rounded[0] = '1';
            ++exponent;
        } else {
            ++rounded[i - 1];
        }
    }
    // to_chars counts the exponent for one digit before the point; moving the point in front of
    // that digit adds one, so 1.234 prints E+01.
    const int printed = scaled ? exponent : exponent + 1;
    std::string text = value < 0.0 ? "-" : "";
    if (scaled) {
        text += rounded[0];
        text += '.';
        text += rounded.substr(1);
    } else {
        text += "0.";
        text += rounded;
    }
    const int magnitude = std::abs(printed);
    // Only two exponent digits are written, and a zero would get E+01 in the plain form. Values
    // passed in must therefore be nonzero with a printed exponent below 100 in magnitude, as those
    // of the test below are.
    text += printed < 0 ? "E-" : "E+";
    text += static_cast<char>('0' + magnitude / 10);
    text += static_cast<char>('0' + magnitude % 10);
    return std::string(12 - text.size(), ' ') + text;
}

TEST(FortranWrite, DigitsAreThoseOfTheExactExpansionIncludingNearTies) {
    std::vector<double> values;
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> decade(-40.0, 40.0);
    for (int i = 0; i < 4000; ++i) {
        values.push_back(std::pow(10.0, decade(random)) * (i % 3 == 0 ? -1.0 : 1.0));
    }
    // Decimal rounding ties of three and four digits and their neighbours,
    // and the edges of a new decade (9.9995, 0.9995, ...).
    for (int i = 0; i < 1500; ++i) {
        // A number of three or four digits gets a 5 appended: 123 gives 1235, a tie when three
        // digits are kept. Exponents run from -30 to 29.
        const int digits = 100 + static_cast<int>(random() % 9900);
        const int exponent = static_cast<int>(random() % 60) - 30;
        for (const std::string& text :
             {std::to_string(digits) + "5e" + std::to_string(exponent),
              std::string(i % 2 == 0 ? "9995e" : "99995e") + std::to_string(exponent)}) {
            // Such a decimal usually has no exact double, so the parsed value lies slightly to one
            // side of the tie. Its two neighbours help to cover both sides.
            const double tie = std::strtod(text.c_str(), nullptr);
            values.push_back(tie);
            values.push_back(std::nextafter(tie, 0.0));
            values.push_back(std::nextafter(tie, 1.0e300));
        }
    }
    // Exact binary ties such as 0.03125 = 0.3125E-01.
    for (int i = 1; i < 2000; ++i) {
        values.push_back(i / 1024.0);
    }
    for (double v : values) {
        ASSERT_EQ(formatE(v, 12, 3), exactEField(v, 3, false)) << v;
        ASSERT_EQ(formatE(v, 12, 4), exactEField(v, 4, false)) << v;
        ASSERT_EQ(formatScaledE(v, 12, 3), exactEField(v, 3, true)) << v;
    }
}

TEST(FortranWrite, PutFormsWriteTheFieldIntoABuffer) {
    const double values[] = {
        0.0,     -0.0, 1.234e-3, -9.9996, 1.0e-120,     1.5e250,
        0.03125, 12.6, -0.125,   1.0e12,  std::nan(""), -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        for (const auto& [width, decimals] : {std::pair{12, 3}, {12, 4}, {10, 4}, {9, 4}}) {
            // The field starts at index 1, which leaves a '#' on each side to reveal a write
            // outside it. The one after the field also shows that no terminating null is written.
            std::string buffer(20, '#');
            char* end = putE(buffer.data() + 1, v, width, decimals);
            EXPECT_EQ(end, buffer.data() + 1 + width);
            EXPECT_EQ(buffer.substr(1, static_cast<std::size_t>(width)),
                      formatE(v, width, decimals))
                << v;
            EXPECT_EQ(buffer[0], '#');
            EXPECT_EQ(buffer[static_cast<std::size_t>(width) + 1], '#');
        }
        std::string buffer(14, '#');
        EXPECT_EQ(putScaledE(buffer.data() + 1, v, 12, 3), buffer.data() + 13);
        EXPECT_EQ(buffer.substr(1, 12), formatScaledE(v, 12, 3)) << v;
        EXPECT_EQ(buffer.front(), '#');
        EXPECT_EQ(buffer.back(), '#');
        buffer.assign(14, '#');
        EXPECT_EQ(putF(buffer.data() + 1, v, 12, 0), buffer.data() + 13);
        EXPECT_EQ(buffer.substr(1, 12), formatF(v, 12, 0)) << v;
        EXPECT_EQ(buffer.back(), '#');
    }
}

} // namespace
} // namespace velmor
