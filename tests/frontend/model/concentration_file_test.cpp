// Reading vm1.con: fields of 12 characters, the solver's three-digit
// exponents without the letter E, asterisks for values too wide, blank lines
// between records, and files that end too early.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/model/concentration_file.h"
#include "status_assertions.h"

namespace wysk {
namespace {

// Passes short literal texts to the two parsers, parseGridConcentrations and
// parsePointConcentrations, and checks either the floats that come back or the wording of the
// refusal. A caller gives the text, the number of records it expects and the file name that the
// message will show. The number matters as much as the text: too few records are an error, while a
// point run may go on with later blocks. The tests share no state, so they can run in any order.
TEST(ConcentrationFile, GridValuesInFileOrder) {
    // nx = 2, ny = 3: records (x1,y1), (x1,y2), (x1,y3), (x2,y1), ...
    const std::string text = "   1.234E-03\r\n"
                             "  -2.500E+01\r\n"
                             "   0.000E+00\r\n"
                             "   1.000-120\r\n"
                             "************\r\n"
                             "   9.999E+30\r\n";
    // 6 is nx * ny = 2 * 3. The fourth record is far below the smallest float and the fifth is a
    // field of asterisks; both come back as 0 and still take their place, so that the sixth value
    // stays at index 5. The carriage returns must not count as text after the field.
    const Result<std::vector<float>> grid = parseGridConcentrations(text, 6, "vm1.con");
    ASSERT_TRUE(succeeded(grid));
    const std::vector<float> expected = {1.234e-3f, -25.0f, 0.0f, 0.0f, 0.0f, 9.999e30f};
    ASSERT_EQ(grid->size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ((*grid)[k], expected[k]) << "record " << k + 1;
    }
}

TEST(ConcentrationFile, ThreeDigitExponentIsNotReadAsItsSignificand) {
    // A plain strtod stops at the second sign and would give 1.0 for 1.000-120 and -3.25 for
    // -3.250-005. That sign has to be taken as the start of the exponent.
    const std::vector<std::pair<std::string, float>> cases = {
        {"   1.000-120", 0.0f},      // 1e-120 underflows the float
        {"  -3.250-005", -3.25e-5f}, // two-digit exponent without E is also read whole
        {"   0.365E+03", 365.0f},
        {"  -0.123E-02", -0.00123f},
    };
    for (const auto& [field, value] : cases) {
        const Result<std::vector<float>> grid = parseGridConcentrations(field + "\n", 1, "vm1.con");
        ASSERT_TRUE(succeeded(grid)) << field;
        EXPECT_FLOAT_EQ((*grid)[0], value) << field;
    }
}

TEST(ConcentrationFile, BlankLinesBetweenRecordsAreSkipped) {
    // Blank means an empty line, one of two spaces and one with a tab, before the first record as
    // well as between records. The last record has no line break and must still be read.
    const std::string text = "\n   1.000E+00\n\n  \n   2.000E+00\n\t\n   3.000E+00";
    const Result<std::vector<float>> grid = parseGridConcentrations(text, 3, "vm1.con");
    ASSERT_TRUE(succeeded(grid));
    EXPECT_EQ(*grid, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST(ConcentrationFile, MissingOrShortGridIsAnError) {
    struct Case {
        std::string text;
        const char* message;
    };
    // The third text has three records, but its second is 7 characters long instead of 12, so the
    // line is reported and not the count.
    const std::vector<Case> cases = {
        {"", "holds 0 of the 3 grid values"},
        {"   1.000E+00\n   2.000E+00\n", "holds 2 of the 3 grid values"},
        {"   1.000E+00\n   2.00\n   3.000E+00\n", "line 2: shorter than"},
    };
    for (const Case& c : cases) {
        const Result<std::vector<float>> grid = parseGridConcentrations(c.text, 3, "run/vm1.con");
        ASSERT_FALSE(grid.ok()) << c.message;
        EXPECT_NE(grid.message().find(c.message), std::string::npos) << grid.message();
        EXPECT_NE(grid.message().find("run/vm1.con"), std::string::npos) << grid.message();
    }
}

TEST(ConcentrationFile, RubbishStopsTheReadingAtItsField) {
    struct Case {
        std::string text;
        std::size_t points; // 0 for a grid run of 3 nodes
        const char* message;
    };
    const std::string time = "   0.548E+04\n";
    const std::string good = "   1.000E+00\n";
    const std::string point = "   0.750E+02   0.000E+00   0.000E+00";
    const std::vector<Case> cases = {
        {good + "   0&100E+03\n" + good, 0, "line 2, field 1: '0&100E+03' is not a number"},
        {good + good + "   0.500E+0q\n", 0, "line 3, field 1: '0.500E+0q' is not a number"},
        {"\t  1.000E+00\n" + good + good, 0, "line 1, field 1: '\t  1.000E+00' is not a number"},
        {"  \xe9\xff"
         "1.00E+00\n" +
             good + good,
         0,
         "line 1, field 1: '\xe9\xff"
         "1.00E+00' is not a number"},
        {"        -nan\n" + good + good, 0, "line 1, field 1: '-nan' is not a number"},
        {"         inf\n" + good + good, 0, "line 1, field 1: 'inf' is not a number"},
        {time + "   0.750E+02               0.000E+00   0.100E+01\n" + point + "   0.100E+01\n", 2,
         "line 2, field 2: '' is not a number"},
        {good + "   1.000E+00 \t\n" + good, 0, "line 2: ' \t' follows its 1 fields"},
        {good + "   1.000E+39\n" + good, 0,
         "line 2, field 1: '1.000E+39' is outside the range of the stored values"},
        {good + "  -5.000+100\n" + good, 0,
         "line 2, field 1: '-5.000+100' is outside the range of the stored values"},
        {good + "   1.000E+00   2.000E+00\n" + good, 0,
         "line 2: '   2.000E+00' follows its 1 fields"},
        {time + point + "   0.999E+0x\n" + point + "   0.100E+01\n", 2,
         "line 2, field 4: '0.999E+0x' is not a number"},
        {time + point + "   0.100E+01\n   0.750E+02   0.000E+00        -nan   0.100E+01\n", 2,
         "line 3, field 3: '-nan' is not a number"},
        {time + point + "   0.100E+01\n" + point + "   0.400E+39\n", 2,
         "line 3, field 4: '0.400E+39' is outside the range of the stored values"},
    };
    for (const Case& c : cases) {
        const std::string message =
            c.points == 0 ? parseGridConcentrations(c.text, 3, "run/vm1.con").message()
                          : parsePointConcentrations(c.text, c.points, "run/vm1.con").message();
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // With start 0 rfind can match at the beginning only, so the message has to open with the
        // file name and the line.
        EXPECT_EQ(message.rfind("run/vm1.con line ", 0), 0u) << message;
    }
}

TEST(ConcentrationFile, PointRunReadsTheFirstBlock) {
    const std::string text = "   0.548E+04\n"
                             "   0.750E+02   0.000E+00   0.000E+00   0.999E+04\n"
                             "   0.123E+04  -0.125E+02   0.200E+01   0.123-120\n"
                             "   0.602E+04\n"
                             "   0.750E+02   0.000E+00   0.000E+00   0.111E+01\n"
                             "   0.123E+04  -0.125E+02   0.200E+01   0.222E+01\n";
    const Result<std::vector<PointConcentration>> block =
        parsePointConcentrations(text, 2, "vm1.con");
    ASSERT_TRUE(succeeded(block));
    ASSERT_EQ(block->size(), 2u);
    EXPECT_FLOAT_EQ((*block)[0].x, 75.0f);
    EXPECT_FLOAT_EQ((*block)[0].c, 9990.0f);
    EXPECT_FLOAT_EQ((*block)[1].x, 1230.0f);
    EXPECT_FLOAT_EQ((*block)[1].y, -12.5f);
    EXPECT_FLOAT_EQ((*block)[1].z, 2.0f);
    EXPECT_EQ((*block)[1].c, 0.0f);
}

TEST(ConcentrationFile, PointRunWithoutBlockOrShortRecordIsAnError) {
    struct Case {
        std::string text;
        const char* message;
    };
    // A file without a time record has no results, while a time record alone gives a block with 0
    // of its points. The last record has 36 of the 48 characters that four fields take.
    const std::vector<Case> cases = {
        {"", "holds no results"},
        {"   0.548E+04\n", "holds 0 of the 2 point records"},
        {"   0.548E+04\n   0.750E+02   0.000E+00   0.000E+00   0.999E+04\n",
         "holds 1 of the 2 point records"},
        {"   0.548E+04\n   0.750E+02   0.000E+00   0.000E+00\n", "line 2: shorter than its 4"},
    };
    for (const Case& c : cases) {
        const Result<std::vector<PointConcentration>> block =
            parsePointConcentrations(c.text, 2, "vm1.con");
        ASSERT_FALSE(block.ok()) << c.message;
        EXPECT_NE(block.message().find(c.message), std::string::npos) << block.message();
    }
}

} // namespace
} // namespace wysk
