// The deck's field kinds: I5, D10.3 with implied decimals, free-form reals.
#include "solver/fortran_read.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor {
namespace {

// Checks how fixed-width deck fields become numbers. Real fields go through readRealField with a
// count of implied decimals, 3 for the tabulated fields and 0 for free-form numbers, and integer
// fields go through readIntegerField. Both skip blanks, give zero for a field of blanks and throw
// FieldKindError for text they cannot read. The accepted values are compared exactly, so a result
// one bit off fails.
TEST(FortranRead, RealFieldWithAndWithoutPoint) {
    struct Case {
        const char* field;
        double expected;
    };
    const Case cases[] = {
        {"   1000.00", 1000.0},
        {"   1000000", 1000.0},
        {"         5", 0.005},
        {"      1234", 1.234},
        {"     -1234", -1.234},
        {"     +12.5", 12.5},
        {"          ", 0.0},
        {"  1 2 3 4 ", 1.234}, // blanks inside the field are ignored
        {"  12.5    ", 12.5},
        {"     1.5E3", 1500.0},
        {"     1.5D3", 1500.0},
        {"    1.5e-3", 0.0015},
        {"    1.5d+3", 1500.0},
        {"     1.5+3", 1500.0},
        {"     1.5-3", 0.0015},
        {"     15E+2", 1.5}, // implied decimals apply before the exponent:
                             // 0.015E+2
        {"      .125", 0.125},
        {"       12.", 12.0},
        {"   -0.0001", -0.0001},
        {"    5475.0", 5475.0},
        {"     54.75", 54.75},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readRealField(c.field, 3), c.expected) << '"' << c.field << '"';
    }
}

// With 0 decimals a bare "5" stays 5, where 3 decimals would make it 0.005. In "1.234-120" the
// second sign alone starts the exponent.
TEST(FortranRead, FreeFormRealHasNoImpliedDecimals) {
    EXPECT_EQ(readRealField("5", 0), 5.0);
    EXPECT_EQ(readRealField("1.00000e+002", 0), 100.0);
    EXPECT_EQ(readRealField("-2.5", 0), -2.5);
    EXPECT_EQ(readRealField("1.234-120", 0), 1.234e-120);
}

TEST(FortranRead, RealFieldRefusesWhatIsNotANumber) {
    // "1E" has an exponent without digits. 1e5000 and 1.0e-999 lie outside the range of a double
    // and must be refused, not turned into infinity or zero.
    const char* bad[] = {"  1.2.3   ", "    abc   ", "      1E  ", "      -   ", "     .    ",
                         "   1.5E3x ", "  1,5     ", "    1e5000", "    inf   ", "  1.0e-999"};
    for (const char* field : bad) {
        EXPECT_THROW(readRealField(field, 3), FieldKindError) << '"' << field << '"';
    }
    try {
        readRealField("  1.2.3   ", 3);
        FAIL();
    } catch (const FieldKindError& e) {
        EXPECT_STREQ(e.what(), "\"  1.2.3   \" is not a real number");
    }
}

TEST(FortranRead, IntegerFieldAnywhereInTheField) {
    struct Case {
        const char* field;
        int expected;
    };
    const Case cases[] = {{"   41", 41},  {"41   ", 41}, {" 4 1 ", 41}, {"     ", 0},
                          {"  -12", -12}, {"+7   ", 7},  {"00100", 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(readIntegerField(c.field), c.expected) << '"' << c.field << '"';
    }
}

TEST(FortranRead, IntegerFieldRefusesRealsLettersAndOverflow) {
    // An integer has no exponent, so the inner sign of "1-2" is an error here, though "1.5-3" is a
    // valid real.
    const char* bad[] = {"  1.0", "   1e", "  abc", "   - ", "99999999999", "1-2  "};
    for (const char* field : bad) {
        EXPECT_THROW(readIntegerField(field), FieldKindError) << '"' << field << '"';
    }
    EXPECT_EQ(readIntegerField("2147483647"), 2147483647);
    EXPECT_THROW(readIntegerField("2147483648"), FieldKindError);
}

} // namespace
} // namespace velmor
