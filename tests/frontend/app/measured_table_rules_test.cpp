// The measured-data table's rules without a widget: cell text, reading a
// cell back, the editable cells, the keys that start editing, the column
// widths, and filling and storing the table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/app/dialogs/measured_table_rules.h"
#include "frontend/model/comma_locale.h"
#include "frontend/model/project_state.h"

namespace wysk {
namespace {

TEST(MeasuredTableRules, CellsArePrintedTenWideWithFiveDecimals) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {75.0f, "  75.00000"},     {0.0f, "   0.00000"},      {-1.5f, "  -1.50000"},
        {0.000004f, "   0.00000"}, {0.000006f, "   0.00001"}, {12345.5f, "12345.50000"},
        {1e6f, "1000000.00000"},   {-0.25f, "  -0.25000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measuredCellText(c.value), c.text) << c.value;
    }
}

// Leading blanks are skipped and the longest start that forms a number counts; the rest is dropped
// without an error. So 1.5.5 gives 1.5, and 1e gives 1 because an exponent needs digits. Text that
// does not start with a number gives 0.
TEST(MeasuredTableRules, CellsAreReadAsFarAsTheyFormANumber) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"", 0.0f},      {"   ", 0.0f},    {"abc", 0.0f},           {"  75.00000", 75.0f},
        {"80", 80.0f},   {"12abc", 12.0f}, {"-3.5e2", -350.0f},     {"1.5.5", 1.5f},
        {"12,5", 12.0f}, {"+.5", 0.5f},    {" \t-0.125x", -0.125f}, {"e5", 0.0f},
        {"1e", 1.0f},    {"-", 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measuredCellValue(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(MeasuredTableRules, CellsAreReadWithAPointWhateverTheUsersLocale) {
    const test_support::CommaLocale comma;
    // Without such a locale the checks below would also hold for code that follows the locale, so
    // the test is skipped rather than passed.
    if (!comma.active()) {
        GTEST_SKIP() << "no decimal-comma locale available";
    }
    EXPECT_EQ(measuredCellValue("12.5"), 12.5f);
    EXPECT_EQ(measuredCellValue("12,5"), 12.0f);
    EXPECT_EQ(measuredCellText(12.5f), "  12.50000");
}

// Cells count from 0 in the order of the columns: x, y, z, measured value, calculated value. Cell
// 4 is the calculated value, and -1 and 5 lie outside the row, so these three refuse editing.
TEST(MeasuredTableRules, OnlyCoordinatesAndMeasuredValuesAreEditable) {
    const struct {
        int cell;
        bool editable;
    } cases[] = {{-1, false}, {0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(measuredCellEditable(c.cell), c.editable) << c.cell;
    }
}

// Carriage return is the only control character here that starts editing; line feed, tab and
// escape do nothing. A blank counts as a character and replaces the cell's text.
TEST(MeasuredTableRules, EnterSelectsACharacterReplacesOtherKeysDoNothing) {
    const struct {
        char32_t typed;
        CellEditStart start;
    } cases[] = {
        {U'\r', CellEditStart::SelectAll},   {U'8', CellEditStart::Replace},
        {U'-', CellEditStart::Replace},      {U'.', CellEditStart::Replace},
        {U' ', CellEditStart::Replace},      {U'x', CellEditStart::Replace},
        {U'\u00e9', CellEditStart::Replace}, {0, CellEditStart::None},
        {U'\x1b', CellEditStart::None},      {U'\t', CellEditStart::None},
        {U'\b', CellEditStart::None},        {U'\n', CellEditStart::None},
        {U'\x7f', CellEditStart::None},      {U'\u0085', CellEditStart::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cellEditStart(c.typed), c.start) << static_cast<unsigned>(c.typed);
    }
}

// An inch has 1440 twips. The numbers fit 1000 twips for column 0 and 1200 for the other columns
// tried, with fractions of a pixel cut off: 1000 * 96 / 1440 = 66.67 gives 66.
TEST(MeasuredTableRules, ColumnWidthsFollowTheScreensPixelsPerInch) {
    const struct {
        int column;
        int pixelsPerInch;
        int pixels;
    } cases[] = {
        {0, 96, 66}, {1, 96, 80}, {5, 96, 80}, {0, 144, 100}, {3, 144, 120}, {0, 120, 83},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(twipsToPixels(columnWidthTwips(c.column), c.pixelsPerInch), c.pixels)
            << "column " << c.column << " at " << c.pixelsPerInch;
    }
}

TEST(MeasuredTableRules, TableHoldsOneRowPerPoint) {
    ProjectState s;
    s.measuredCount = 2;
    s.resizeMeasured();
    s.measuredX = {75.0f, -1.5f};
    s.measuredY = {1.0f, 2.0f};
    s.measuredZ = {0.5f, 0.0f};
    s.measuredC = {100.0f, 0.125f};
    s.calculatedC = {99.5f, 7.0f};
    const std::vector<MeasuredRowText> expected = {
        {"  75.00000", "   1.00000", "   0.50000", " 100.00000", "  99.50000"},
        {"  -1.50000", "   2.00000", "   0.00000", "   0.12500", "   7.00000"},
    };
    EXPECT_EQ(measuredTable(s), expected);

    // The vectors still hold two values each, so it is measuredCount that decides the number of
    // rows; zero and negative counts give an empty table.
    for (const int count : {0, -3}) {
        s.measuredCount = count;
        EXPECT_TRUE(measuredTable(s).empty()) << count;
    }
}

TEST(MeasuredTableRules, StoringReadsEverythingButTheCalculatedColumn) {
    ProjectState s;
    s.measuredCount = 3;
    s.resizeMeasured();
    s.calculatedC = {1.0f, 2.0f, 3.0f};
    // The last column holds 999, nothing and 99.5, none of which may reach calculatedC. In the
    // others an empty or unreadable cell stores 0.
    const std::vector<MeasuredRowText> table = {
        {"80", " 12abc", "", "  5.5", "999"},
        {"-1e1", "x", "0.25", "1,5", ""},
        {"  75.00000", "   1.00000", "   0.50000", " 100.00000", "  99.50000"},
    };
    storeMeasuredTable(table, s);
    EXPECT_EQ(s.measuredX, (std::vector<float>{80.0f, -10.0f, 75.0f}));
    EXPECT_EQ(s.measuredY, (std::vector<float>{12.0f, 0.0f, 1.0f}));
    EXPECT_EQ(s.measuredZ, (std::vector<float>{0.0f, 0.25f, 0.5f}));
    EXPECT_EQ(s.measuredC, (std::vector<float>{5.5f, 1.0f, 100.0f}));
    EXPECT_EQ(s.calculatedC, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST(MeasuredTableRules, StoringTheFilledTableKeepsTheValuesToFiveDecimals) {
    ProjectState s;
    const std::vector<float> before = s.measuredC;
    storeMeasuredTable(measuredTable(s), s);
    ASSERT_EQ(s.measuredC.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) {
        // Printing loses at most half a unit of the fifth decimal; the second term allows for the
        // rounding of float, which grows with the value.
        EXPECT_NEAR(s.measuredC[k], before[k], 0.5e-5 + 1e-7 * before[k]) << k;
    }
}

} // namespace
} // namespace wysk
