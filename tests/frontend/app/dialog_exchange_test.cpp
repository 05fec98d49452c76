// The parameter dialogs' data exchange without widgets: how floats are
// shown, which texts OK refuses and with what message, the order in which
// the fields are checked, and what is stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dialog_fixtures.h"
#include "frontend/model/comma_locale.h"
#include "frontend/model/project_state.h"
#include "frontend/model/strict_number.h"

namespace wysk {
namespace {

using Describe = const DialogDescription& (*)();
using test_support::awkwardProject;
using test_support::everyDialogsValues;
using test_support::projectDialogs;
using test_support::sameValues;

// Searches every control of each row, so any button of a radio group leads to the group's row. The
// tests use the index on the dialog's inputs and values too, which run parallel to its rows. An
// unknown control records a test failure and yields 0, so the caller carries on with the first row
// and its later messages may mislead.
std::size_t rowOf(const DialogDescription& dialog, int control) {
    for (std::size_t k = 0; k < dialog.rows.size(); ++k) {
        const auto& controls = dialog.rows[k].controls;
        if (std::find(controls.begin(), controls.end(), control) != controls.end()) {
            return k;
        }
    }
    ADD_FAILURE() << "no control " << control << " in " << dialog.caption;
    return 0;
}

// The texts a dialog opens with for state.
DialogInputs shown(const DialogDescription& dialog, const ProjectState& state) {
    // Goes the way a dialog does when it opens: valuesFrom takes the values out of the project,
    // inputsShowing turns them into one input per row, with a text for edits and a choice for
    // radio groups.
    return inputsShowing(dialog, valuesFrom(dialog, state));
}

// Comparing patterns tells apart what == treats as equal: 0.0f is 0x00000000 and -0.0f is
// 0x80000000.
std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// ---------------------------------------------------------------------------
// Showing floats

TEST(FloatText, ShowsSixSignificantDigitsLikePercentG) {
    // The cases sit on both sides of the points where %g changes notation. A decimal exponent from
    // -4 to 5 gives plain digits, so 0.0001 and 100000 stay plain, while 1e-05 and 1e+06 lie one
    // step outside. Trailing zeros are dropped.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.001f, "0.001"},   {54.75f, "54.75"},     {1e-05f, "1e-05"}, {5475.0f, "5475"},
        {0.0001f, "0.0001"}, {-12.5f, "-12.5"},     {0.0f, "0"},       {1e20f, "1e+20"},
        {750.0f, "750"},     {100000.0f, "100000"}, {1e6f, "1e+06"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floatText(c.value), c.text) << c.value;
    }
}

TEST(FloatText, TakesMoreDigitsOnlyWhereSixDoNotReadBack) {
    // Six digits would turn 123456.7 into 123457, a different float, so a seventh is needed. One
    // third needs eight: 0.3333333 still reads back as a neighbour. 16777215 is 2^24 - 1, and the
    // float just above 0.1 would show as plain 0.1 with six digits.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {123456.7f, "123456.7"},
        {1.0f / 3.0f, "0.33333334"},
        {16777215.0f, "16777215"},
        {std::nextafter(0.1f, 1.0f), "0.10000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floatText(c.value), c.text) << c.value;
    }
}

// Any float a project may hold is shown so that OK reads it back exactly.
TEST(FloatText, ReadsBackAsTheSameFloat) {
    // The fixed seed repeats the same run each time, so a failure can be reproduced. The
    // distribution's default range covers all 32-bit patterns, which brings in both signs,
    // subnormals and every exponent.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::uint32_t> pattern;
    int checked = 0;
    while (checked < 20000) {
        const float value = std::bit_cast<float>(pattern(random));
        // Infinities and NaNs, about one pattern in 256, are passed over without being counted, so
        // 20000 finite values are really checked.
        if (!std::isfinite(value)) {
            continue;
        }
        const std::optional<float> back = parseStrictFloat(floatText(value));
        // Must come before the next check, since dereferencing an empty optional is undefined.
        // ASSERT also ends the test at the first bad value instead of repeating the message
        // thousands of times.
        ASSERT_TRUE(back.has_value()) << floatText(value);
        ASSERT_EQ(bits(*back), bits(value)) << floatText(value);
        ++checked;
    }
    // The sign of zero has to survive in the text, or the bit comparison above would fail for this
    // value.
    EXPECT_EQ(floatText(-0.0f), "-0");
    // The smallest subnormal is about 1.401298e-45. Six digits round it to 1.40130e-45, and
    // dropping the zero leaves the text expected here.
    EXPECT_EQ(floatText(std::numeric_limits<float>::denorm_min()), "1.4013e-45");
}

TEST(FloatText, IgnoresTheUserLocale) {
    test_support::CommaLocale comma;
    // Without such a locale on the machine the checks below would pass without proving anything,
    // so the test reports itself skipped. GTEST_SKIP returns from the test body.
    if (!comma.active()) {
        GTEST_SKIP() << "no decimal-comma locale";
    }
    const DialogDescription& dialog = CPropertiesDlg::description();
    ProjectState state;
    state.porosity = 0.25f;
    DialogInputs inputs = shown(dialog, state);
    EXPECT_EQ(inputs[rowOf(dialog, 1004)].text, "0.25");

    // One half is a valid porosity, as the last check shows with a point, so the refusal can come
    // only from the comma.
    inputs[rowOf(dialog, 1004)].text = "0,5";
    EXPECT_EQ(readInputs(dialog, inputs).failedControl, 1004);
    inputs[rowOf(dialog, 1004)].text = "0.5";
    EXPECT_TRUE(readInputs(dialog, inputs).ok());
}

// ---------------------------------------------------------------------------
// Refusals

struct Typed {
    // A function, not a description, so the table below holds plain addresses and asks for no
    // description until a test runs.
    Describe dialog;
    int control;
    // Replaces the whole text of the control's row; the other rows keep their start-up texts.
    const char* text;
    int focus;           // the control refused, 0 when the text is taken
    const char* message; // the refusal shown
};

// Each case types one text into a dialog opened on the start-up project.
const Typed kTyped[] = {
    // The grid size, with the platform's range prompt.
    {&CVelmorParamsDlg::description, 1043, "5", 1043,
     "Please enter an integer between 10 and 100."},
    {&CVelmorParamsDlg::description, 1044, "101", 1044,
     "Please enter an integer between 10 and 100."},
    {&CVelmorParamsDlg::description, 1043, "10", 0, ""},
    {&CVelmorParamsDlg::description, 1044, " 100 ", 0, ""},
    {&CDomenicoRobinsDlg::description, 1043, "9", 1043,
     "Please enter an integer between 10 and 100."},
    // Texts that are no number, or no whole number for an int.
    {&CVelmorParamsDlg::description, 1043, "12.5", 1043, "Please enter a number."},
    {&CVelmorParamsDlg::description, 1026, "", 1026, "Please enter a number."},
    {&CVelmorParamsDlg::description, 1026, "1e3", 1026, "Please enter a number."},
    {&CVelmorParamsDlg::description, 1026, "99999999999", 1026, "Please enter a number."},
    {&CVelmorParamsDlg::description, 1015, "abc", 1015, "Please enter a number."},
    {&CVelmorParamsDlg::description, 1006, "1,5", 1006, "Please enter a number."},
    {&CVelmorParamsDlg::description, 1006, "2 m", 1006, "Please enter a number."},
    {&CVelmorParamsDlg::description, 1006, "1e39", 1006, "Please enter a number."},
    {&CVelmorParamsDlg::description, 1006, " -1.5e1 ", 0, ""},
    {&CVelmorParamsDlg::description, 1006, "+7", 0, ""},
    {&CLineOptionsDlg::description, 1004, "five", 1004, "Please enter a number."},
    {&CLineOptionsDlg::description, 1005, "x", 1005, "Please enter a number."},
    {&CScaleDlg::description, 1050, "", 1050, "Please enter a number."},
    {&CBitmapSizeDlg::description, 1024, "-", 1024, "Please enter a number."},
    // Values a model cannot work with, refused with the field's range.
    {&CVelmorParamsDlg::description, 1027, "0", 1027, "Simulation time must be above 0, not 0"},
    {&CVelmorParamsDlg::description, 1028, "-54.75", 1028,
     "Time step size must be above 0, not -54.75"},
    {&CPropertiesDlg::description, 1004, "0", 1004, "Porosity must lie in (0, 1], not 0"},
    {&CPropertiesDlg::description, 1004, "1.5", 1004, "Porosity must lie in (0, 1], not 1.5"},
    {&CPropertiesDlg::description, 1004, "1", 0, ""},
    {&CDomenicoRobinsDlg::description, 1024, "-0.1", 1024,
     "Linear Groundwater Velocity (v) must be above 0, not -0.1"},
    {&CDomenicoRobinsDlg::description, 1025, "0", 1025,
     "Longitidinal Dispersivity (ax) must be above 0, not 0"},
    {&CDomenicoRobinsDlg::description, 1028, "-1", 1028,
     "Vertical Transverse Dsipersivity (az) must be above 0, not -1"},
    {&CDomenicoRobinsDlg::description, 1010, "0", 1010,
     "Simulation Time (t) must be above 0, not 0"},
    {&CLineOptionsDlg::description, 1022, "21", 1022, "Please enter an integer between 0 and 20."},
    {&CLineOptionsDlg::description, 1022, "-1", 1022, "Please enter an integer between 0 and 20."},
    {&CLineOptionsDlg::description, 1022, "0", 0, ""},
    {&CLineOptionsDlg::description, 1025, "0", 1025, "Contour Frequency must be at least 1, not 0"},
    {&CPointCountDlg::description, 1004, "0", 1004, "Please enter an integer between 1 and 10000."},
    {&CPointCountDlg::description, 1004, "10001", 1004,
     "Please enter an integer between 1 and 10000."},
    {&CPointCountDlg::description, 1004, "10000", 0, ""},
    // The grid window needs its maximum above its minimum (start-up window
    // 0..750, -50..50); the refusal puts the focus on the maximum.
    {&CVelmorParamsDlg::description, 1023, "0", 1023,
     "Maximum x (xmax) (L) must be greater than Minimum x (xmin) (L) = 0, not 0"},
    {&CVelmorParamsDlg::description, 1015, "800", 1023,
     "Maximum x (xmax) (L) must be greater than Minimum x (xmin) (L) = 800, not 750"},
    {&CVelmorParamsDlg::description, 1025, "-60", 1025,
     "Maximum y (ymax) (L) must be greater than Minimum y (ymin) (L) = -50, not -60"},
    {&CDomenicoRobinsDlg::description, 1027, "750", 1007,
     "Maximum x (xmax) must be greater than Minimum x (xmin) = 750, not 750"},
    {&CDomenicoRobinsDlg::description, 1029, "50.5", 1008,
     "Maximum y (ymax) must be greater than Minimum y (ymin) = 50.5, not 50"},
    {&CDomenicoRobinsDlg::description, 1027, "749.9", 0, ""},
    // Sizes and extents that only mirror or shrink the picture or the
    // source are taken as typed.
    {&CBitmapSizeDlg::description, 1015, "-750", 0, ""},
    {&CMetafileSizeDlg::description, 1024, "-50", 0, ""},
    {&CScaleDlg::description, 1046, "-1", 0, ""},
    {&CGeometryDlg::description, 1027, "0", 0, ""},
    {&CGeometryDlg::description, 1004, "-5", 0, ""},
    {&CPropertiesDlg::description, 1015, "0", 0, ""},
    {&CMassReleaseDlg::description, 1004, "0", 0, ""},
    // Texts are taken as they stand.
    {&CVelmorParamsDlg::description, 1004, "  12.5 ", 0, ""},
    {&CReportFilesDlg::description, 1015, "", 0, ""},
};

// Every case gets its own project and inputs, so no typed text carries over to the next. As the
// other fields keep start-up texts, a focus of 0 also shows that the start-up project itself is
// accepted. The refused control may differ from the typed one: 800 typed as the minimum x is
// refused at the maximum, 1023, because 750 is not above it.
TEST(DialogExchange, RefusesWhatAModelCannotUseAndTakesTheRest) {
    for (const Typed& c : kTyped) {
        const DialogDescription& dialog = c.dialog();
        // All cases run through the same two checks, so the trace is what tells which of them
        // failed.
        SCOPED_TRACE(std::string(dialog.caption) + ", control " + std::to_string(c.control) +
                     ": \"" + c.text + "\"");
        ProjectState state;
        DialogInputs inputs = shown(dialog, state);
        inputs[rowOf(dialog, c.control)].text = c.text;
        const Exchange exchange = readInputs(dialog, inputs);
        EXPECT_EQ(exchange.failedControl, c.focus);
        // For an accepted text the expected message is empty, so a successful exchange must not
        // leave one behind.
        EXPECT_EQ(exchange.message, c.message);
    }
}

// Typing a refused text into every field shows the order in which OK
// checks them: each refusal names the first field still refused.
TEST(DialogExchange, ChecksTheFieldsInTheDialogsExchangeOrder) {
    // Only edits that refuse "?" belong in these lists. Radio groups have no text to spoil, and
    // control 1004 of the Velmor parameters takes any text, so it is left out.
    const struct {
        Describe dialog;
        std::vector<int> order; // the edits, as the checks reach them
    } cases[] = {
        {&CVelmorParamsDlg::description,
         {1015, 1023, 1024, 1025, 1026, 1027, 1028, 1006, 1029, 1005, 1043, 1044}},
        {&CDomenicoRobinsDlg::description,
         {1004, 1005, 1006, 1007, 1008, 1009, 1010, 1015, 1023, 1024, 1025, 1026, 1027, 1028, 1029,
          1044, 1043}},
        {&CScaleDlg::description, {1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054}},
        {&CPropertiesDlg::description, {1004, 1015, 1023, 1024, 1025, 1026, 1027, 1028, 1029}},
    };
    for (const auto& c : cases) {
        const DialogDescription& dialog = c.dialog();
        SCOPED_TRACE(dialog.caption);
        ProjectState state;
        const DialogInputs good = shown(dialog, state);
        DialogInputs inputs = good;
        for (const int control : c.order) {
            inputs[rowOf(dialog, control)].text = "?";
        }
        std::vector<int> refused;
        // Each pass puts back the good text of the one field refused, which lets the next refusal
        // move on to a later field. With the twelve Velmor edits that makes twelve refusals and
        // then a thirteenth reading that succeeds.
        for (Exchange e = readInputs(dialog, inputs); !e.ok(); e = readInputs(dialog, inputs)) {
            refused.push_back(e.failedControl);
            const std::size_t row = rowOf(dialog, e.failedControl);
            // Keeps the loop finite: a field refused although its good text is back would
            // otherwise be refused forever.
            ASSERT_NE(inputs[row].text, good[row].text) << "refused twice";
            inputs[row].text = good[row].text;
        }
        // Comparing whole lists catches a field checked out of turn as well as one that let "?"
        // through and is missing.
        EXPECT_EQ(refused, c.order);
    }
}

// Both texts lie outside 10 to 100, so the first refusal shows which field is checked first. It is
// 1044, the higher control number, which stores ny; once that holds 50, the 5 in 1043 is refused.
TEST(DialogExchange, DomenicoRobinsPromptsForNyBeforeNx) {
    const DialogDescription& dialog = CDomenicoRobinsDlg::description();
    ProjectState state;
    DialogInputs inputs = shown(dialog, state);
    inputs[rowOf(dialog, 1043)].text = "5";
    inputs[rowOf(dialog, 1044)].text = "500";
    EXPECT_EQ(readInputs(dialog, inputs).failedControl, 1044);
    inputs[rowOf(dialog, 1044)].text = "50";
    EXPECT_EQ(readInputs(dialog, inputs).failedControl, 1043);
}

// ---------------------------------------------------------------------------
// What the descriptions promise

TEST(DialogDescriptions, NameEveryControlOnceAndCheckEveryFieldInTheirOrder) {
    // The point count does not edit the project and so is not among projectDialogs(); it is added
    // by hand to be held to the same rules.
    std::vector<Describe> dialogs = {&CPointCountDlg::description};
    for (const auto& named : projectDialogs()) {
        dialogs.push_back(named.describe);
    }
    for (const Describe describe : dialogs) {
        const DialogDescription& dialog = describe();
        SCOPED_TRACE(dialog.caption);
        std::vector<int> controls;
        std::vector<int> fields; // first control of each edit and radio group
        for (const DialogRow& row : dialog.rows) {
            // Rows of every kind count here, notes and buttons included, because rowOf finds a row
            // by control number and would stop at the first of two equal ones.
            controls.insert(controls.end(), row.controls.begin(), row.controls.end());
            if (row.kind == RowKind::Edit || row.kind == RowKind::Radio) {
                // A radio group is represented in the exchange order by its first button, so its
                // other buttons must not appear there.
                fields.push_back(row.controls.front());
                EXPECT_TRUE(findField(row.member) != nullptr) << row.controls.front();
            }
            if (row.kind == RowKind::Radio) {
                // Buttons and options are paired by position; an extra one on either side would
                // have no partner.
                EXPECT_EQ(row.controls.size(), row.options.size());
            }
        }
        std::sort(controls.begin(), controls.end());
        // After sorting, equal numbers stand side by side, so reaching the end means there are no
        // duplicates.
        EXPECT_EQ(std::adjacent_find(controls.begin(), controls.end()), controls.end());
        // A description may leave its exchange order empty, and then there is nothing to compare.
        // Otherwise both lists are sorted, so a field missing, listed twice or unknown shows up,
        // while the sequence itself is left to the exchange order test.
        if (!dialog.exchangeOrder.empty()) {
            std::vector<int> order = dialog.exchangeOrder;
            std::sort(order.begin(), order.end());
            std::sort(fields.begin(), fields.end());
            EXPECT_EQ(order, fields);
        }
    }
}

// ---------------------------------------------------------------------------
// Storing

TEST(DialogExchange, OkWithoutAChangeKeepsEveryValueBitForBit) {
    for (const auto& named : projectDialogs()) {
        const DialogDescription& dialog = named.describe();
        SCOPED_TRACE(named.name);
        // A fresh project for each dialog keeps a value changed by one from being blamed on the
        // next.
        ProjectState state = awkwardProject();
        // Takes the values of all project dialogs, not just the one under test, so a store that
        // spills into another dialog's field is noticed too.
        const std::vector<DialogValues> before = everyDialogsValues(state);
        const Exchange exchange = readInputs(dialog, shown(dialog, state));
        ASSERT_TRUE(exchange.ok()) << exchange.message;
        storeValues(dialog, exchange.values, state);
        EXPECT_TRUE(sameValues(before, everyDialogsValues(state)));
    }
}

// A project holding 1 is shown with the second option chosen, yet OK writes 0 even when that
// option is picked. Opening this dialog and accepting it can therefore change such a project, and
// the second display confirms that the first option is then shown.
TEST(DialogExchange, StoresSourceStressAsConstantWhateverIsChosen) {
    const DialogDescription& dialog = CVelmorParamsDlg::description();
    const std::size_t stress = rowOf(dialog, 1035);
    ProjectState state;
    state.sourceVarying = 1; // as a project file may hold it
    DialogInputs inputs = shown(dialog, state);
    EXPECT_EQ(inputs[stress].choice, 1) << "shown as the project holds it";
    inputs[stress].choice = 1;
    const Exchange exchange = readInputs(dialog, inputs);
    ASSERT_TRUE(exchange.ok());
    storeValues(dialog, exchange.values, state);
    EXPECT_EQ(state.sourceVarying, 0);
    EXPECT_EQ(shown(dialog, state)[stress].choice, 0);
}

// The value 7 matches no option, so no button is chosen and the choice is -1. Reading must accept
// that, and storing must leave the member alone; falling back to some option would silently alter
// the project.
TEST(DialogExchange, ARadioValueNamingNoOptionShowsNoneAndIsKept) {
    const DialogDescription& dialog = CVelmorParamsDlg::description();
    const std::size_t transport = rowOf(dialog, 1037);
    ProjectState state;
    state.transportType = 7;
    const DialogInputs inputs = shown(dialog, state);
    EXPECT_EQ(inputs[transport].choice, -1);
    const Exchange exchange = readInputs(dialog, inputs);
    ASSERT_TRUE(exchange.ok());
    storeValues(dialog, exchange.values, state);
    EXPECT_EQ(state.transportType, 7);
}

TEST(DialogExchange, StoresAllTwentyContourLevelsWhateverTheCount) {
    const DialogDescription& dialog = CLineOptionsDlg::description();
    ProjectState state;
    DialogInputs inputs = shown(dialog, state);
    inputs[rowOf(dialog, 1022)].text = "3";
    // The boxes in order of level. Their control numbers do not run on: levels 1 to 4 are 1026 to
    // 1029, levels 5 to 14 are 1005 to 1014, and levels 15 to 20 are 1016 to 1021, skipping 1015.
    const int boxes[20] = {1026, 1027, 1028, 1029, 1005, 1006, 1007, 1008, 1009, 1010,
                           1011, 1012, 1013, 1014, 1016, 1017, 1018, 1019, 1020, 1021};
    for (int k = 0; k < 20; ++k) {
        // Gives each level its own value, 1.5 up to 20.5, so two boxes mixed up would show. Halves
        // are exact in binary, which allows the plain comparison below.
        inputs[rowOf(dialog, boxes[k])].text = std::to_string(k + 1) + ".5";
    }
    const Exchange exchange = readInputs(dialog, inputs);
    ASSERT_TRUE(exchange.ok()) << exchange.message;
    storeValues(dialog, exchange.values, state);
    EXPECT_EQ(state.contourCount, 3);
    // Guards the indexing in the loop that follows; a shorter list ends the test here instead of
    // being read past its end.
    ASSERT_GE(state.contourValues.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(state.contourValues[static_cast<std::size_t>(k)], k + 1.5f) << k;
    }
}

TEST(DialogExchange, ANewGridSizeResizesTheGrid) {
    const DialogDescription& dialog = CDomenicoRobinsDlg::description();
    ProjectState state;
    DialogInputs inputs = shown(dialog, state);
    // The two sizes differ, so storing them the wrong way round would fail the checks on nx and
    // ny.
    inputs[rowOf(dialog, 1043)].text = "100";
    inputs[rowOf(dialog, 1044)].text = "12";
    const Exchange exchange = readInputs(dialog, inputs);
    ASSERT_TRUE(exchange.ok());
    storeValues(dialog, exchange.values, state);
    EXPECT_EQ(state.nx, 100);
    EXPECT_EQ(state.ny, 12);
    // Each array needs one element more than its count: 100 + 1, 12 + 1 and, for the whole grid,
    // 100 * 12 + 1 = 1201. Larger arrays pass as well.
    EXPECT_GE(state.gridX.size(), 101u);
    EXPECT_GE(state.gridY.size(), 13u);
    EXPECT_GE(state.gridC.size(), 1201u);
}

} // namespace
} // namespace wysk
