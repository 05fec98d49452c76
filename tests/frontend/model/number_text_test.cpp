/*
 * Checks that numbers are written and read in one fixed text form, with three exponent digits and
 * a decimal point, whatever the user's locale. formatE and formatC are compared with literal
 * strings. parseDouble is checked for both its value and the number of characters it used, while
 * parseSolverNumber either reads a whole solver field or refuses it. The last test runs all four
 * under a decimal-comma locale.
 */
#include "frontend/model/number_text.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "comma_locale.h"

namespace wysk {
namespace {

struct ECase {
    double value;
    int width;
    int precision;
    const char* expected;
};

TEST(FormatE, PrintsThreeExponentDigitsRightAligned) {
    const ECase cases[] = {
        {750.0, 12, 3, "  7.500e+002"},
        {-50.0, 12, 3, " -5.000e+001"},
        {0.0, 12, 3, "  0.000e+000"},
        {0.0001, 12, 3, "  1.000e-004"},
        {1e20, 12, 3, "  1.000e+020"},
        {-1e20, 12, 3, " -1.000e+020"},
        {9987.064, 12, 3, "  9.987e+003"},
        {1.5e-120, 12, 3, "  1.500e-120"},
        {static_cast<float>(54.75f), 12, 3, "  5.475e+001"},
        // Rounding carries into the exponent.
        {9.9996, 12, 3, "  1.000e+001"},
        {75.0, 12, 5, "7.50000e+001"},
        // Too wide for the field: printed whole.
        {-1.2345e-300, 10, 3, "-1.234e-300"},
    };
    // The width is a minimum: -1.234e-300 has 11 characters and is printed whole in a field of 10,
    // because cutting it would change the number.
    for (const ECase& c : cases) {
        EXPECT_EQ(formatE(c.value, c.width, c.precision), c.expected) << c.value;
    }
}

TEST(FormatC, FormatsLikePrintfWithWideExponents) {
    EXPECT_EQ(formatC("%12.3e%12.3e", 1e4, -2.5), "  1.000e+004 -2.500e+000");
    EXPECT_EQ(formatC("%12.5e %12.5e", 75.0, -12.5), "7.50000e+001 -1.25000e+001");
    EXPECT_EQ(formatC("%-12.3e|", 1.0), "1.000e+000  |");
    // Zero padding goes between the sign and the digits, and the third exponent digit counts
    // towards the width, so only one pad zero is left in 12 characters.
    EXPECT_EQ(formatC("%012.3e", -1.0), "-01.000e+000");
    EXPECT_EQ(formatC("%+.2E", 123.0), "+1.23E+002");
    // With %g only a value printed with an exponent is widened; 0.5 has none and stays as it is.
    EXPECT_EQ(formatC("%g %g", 1e-5, 0.5), "1e-005 0.5");
    EXPECT_EQ(formatC("%10.2f%10.5f", 18.75, 0.001), "     18.75   0.00100");
    EXPECT_EQ(formatC("%5d%5d|%-4d|%u", 41, -1, 7, 3u), "   41   -1|7   |3");
    EXPECT_EQ(formatC("%ld %lld %zu", 5L, -6LL, static_cast<std::size_t>(7)), "5 -6 7");
    EXPECT_EQ(formatC("%80s", "T").size(), 80u);
    EXPECT_EQ(formatC("%s: %c 100%%", "Solution", 'x'), "Solution: x 100%");
    EXPECT_EQ(formatC("%10d%13.3f\n", 3, 37.5), "         3       37.500\n");
}

TEST(FormatC, NonFiniteValuesKeepTheirWidth) {
    EXPECT_EQ(formatC("%12.3e", INFINITY), "         inf");
    // The zero flag must not apply to an infinity, which is padded with blanks.
    EXPECT_EQ(formatC("%012.3e", -INFINITY), "        -inf");
}

struct ParseCase {
    const char* text;
    double expected;
    // Leading white space counts as consumed, but only if a number follows: "\t 12.5abc" uses 2 +
    // 4 = 6 characters, three blanks use 0.
    std::size_t consumed;
};

TEST(ParseDouble, StandardConversionStopsAtFirstMisfit) {
    const ParseCase cases[] = {
        {"  7.500e+002", 750.0, 12},
        {" -5.000e+001", -50.0, 12},
        {"  1.000e-004", 0.0001, 12},
        {"\t 12.5abc", 12.5, 6},
        {"+3", 3.0, 2},
        {"1,5", 1.0, 1},
        {"1.5e", 1.5, 3},
        {"", 0.0, 0},
        {"   ", 0.0, 0},
        {"abc", 0.0, 0},
        {"1.234-120", 1.234, 5},
    };
    // An exponent that is incomplete or lacks its letter is left unread: "1.5e" stops after 3
    // characters and "1.234-120" after 5.
    for (const ParseCase& c : cases) {
        // 99 is no expected count, so a call that leaves consumed unset fails even where 0 is
        // right.
        std::size_t consumed = 99;
        EXPECT_DOUBLE_EQ(parseDouble(c.text, &consumed), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(consumed, c.consumed) << '"' << c.text << '"';
    }
}

TEST(ParseDouble, ReadsOnlyTheGivenView) {
    const std::string line = "  1.000e+004  2.000e+004";
    // Seven characters hold "  1.000"; reading on past the view into the exponent would give
    // 10000.
    EXPECT_DOUBLE_EQ(parseDouble(std::string_view(line).substr(0, 7)), 1.0);
    EXPECT_DOUBLE_EQ(parseDouble(std::string_view(line).substr(12, 12)), 20000.0);
}

// A three-digit exponent may push out its letter, so 1.234-120 means 1.234e-120. A field full of
// asterisks reads as 0 and is not refused.
TEST(ParseSolverNumber, ReadsTheSolversFieldForms) {
    const struct {
        const char* field;
        double expected;
    } cases[] = {
        {"   1.234E-03", 1.234e-3}, {"  -1.234E+02", -123.4},     {"   0.365E+03", 365.0},
        {"   0.000E+00", 0.0},      {"   1.234-120", 1.234e-120}, {"  -2.500+105", -2.5e105},
        {"   1.000+100", 1e100},    {"************", 0.0},        {"  -3.250-005", -3.25e-5},
        {"1.5e3", 1500.0},          {"   .5E+01   ", 5.0},
    };
    for (const auto& c : cases) {
        const std::optional<double> value = parseSolverNumber(c.field);
        ASSERT_TRUE(value.has_value()) << '"' << c.field << '"';
        EXPECT_DOUBLE_EQ(*value, c.expected) << '"' << c.field << '"';
    }
}

TEST(ParseSolverNumber, RefusesWhatTheSolverDoesNotWrite) {
    // An empty field, a missing exponent or asterisks mixed with digits must not pass as a number.
    // The literal with \xa9 is split because a hex escape would also swallow the digit 1 after it.
    const char* const fields[] = {
        "            ",
        "   0&100E+03",
        "   0.500E+0q",
        "\t  1.000E+00",
        "   1.000E+00\t",
        "  \xc3\xa9"
        "1.0E+00",
        "        -nan",
        "         inf",
        "   5.000",
        "   5.000-",
        "   5.000E",
        "   1.0 E+00",
        "  --1.0E+00",
        "   .E+00",
        "  1.0E+00*",
        "** 1.0E+00",
    };
    for (const char* field : fields) {
        EXPECT_FALSE(parseSolverNumber(field).has_value()) << '"' << field << '"';
    }
}

TEST(ParseSolverNumber, TinyValueBecomesZeroAsFloat) {
    // A concentration of 1e-120 is below the float range: the grid holds 0,
    // not the 1 a reader would see if it stopped at the exponent's sign.
    EXPECT_EQ(static_cast<float>(parseSolverNumber("   1.000-120").value_or(1.0)), 0.0f);
}

// Under a locale with a decimal comma the files must look the same.
TEST(NumberText, IgnoresTheUserLocale) {
    // The results are collected inside the block and compared after it, once the CommaLocale
    // object is gone.
    std::string e, f, g;
    double read = 0.0;
    double solver = 0.0;
    {
        const test_support::CommaLocale comma;
        if (!comma.active()) {
            GTEST_SKIP() << "no locale with a decimal comma available";
        }
        char native[32];
        // Plain snprintf must print a comma here; otherwise the test would pass without having
        // tried the locale at all.
        std::snprintf(native, sizeof native, "%.2f", 18.75);
        ASSERT_STREQ(native, "18,75") << "the locale in use has no decimal comma";
        e = formatE(750.0, 12, 3);
        f = formatC("%10.2f", 18.75);
        g = formatC("%g", 0.5);
        read = parseDouble("18.75");
        solver = parseSolverNumber("   1.500-003").value_or(0.0);
    }
    EXPECT_EQ(e, "  7.500e+002");
    EXPECT_EQ(f, "     18.75");
    EXPECT_EQ(g, "0.5");
    EXPECT_DOUBLE_EQ(read, 18.75);
    EXPECT_DOUBLE_EQ(solver, 1.5e-3);
}

} // namespace
} // namespace wysk
