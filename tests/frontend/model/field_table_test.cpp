// The settable fields: --set FIELD=VALUE for every kind of field, the
// resizing that follows a count, the ranges that keep a model meaningful,
// the refusals that name the field, its range or the value, and a field's
// value as --set takes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "frontend/model/field_table.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_state.h"
#include "status_assertions.h"

namespace wysk {
namespace {

// The comparison is by address: both lookups must return the very entry of allFields, not a copy
// or another entry with the same name. Inserting the names into a set exposes a duplicate, which
// would leave one of the two entries out of reach of a lookup by name.
TEST(FieldTable, EveryFieldIsFoundByItsNameAndByItsMember) {
    std::set<std::string_view> names;
    for (const FieldInfo& field : allFields()) {
        EXPECT_TRUE(names.insert(field.name).second) << field.name << " is listed twice";
        EXPECT_EQ(findField(field.name), &field) << field.name;
        EXPECT_EQ(findField(field.member), &field) << field.name;
    }
    // Lookup is exact: one letter too many finds nothing, and near names are left to
    // closestFields.
    EXPECT_EQ(findField("porosityy"), nullptr);
    EXPECT_EQ(findField("gridC"), nullptr) << "computed by a model run, not settable";
}

TEST(FieldTable, DialogFieldsNameTheirDialogAndUnit) {
    struct Case {
        std::string_view name;
        std::string_view unit;
        std::string_view dialog;
    };
    // A field without a physical unit, such as a count or a file name, has an empty one. A field
    // shown in two dialogs carries a single title, and headerWord, an internal field, has none.
    const std::vector<Case> cases = {
        {"xMin", "L", "VELMOR - Control parameters"}, // also in the Domenico-Robins dialog
        {"simulationTime", "T", "VELMOR - Control parameters"},
        {"releaseRate", "M/T or M", "Mass Release Rate"},
        {"distributionCoefficient", "L3/M", "Soil and Waste Properties"},
        {"diffusionCoefficient", "L2/T", "Soil and Waste Properties"},
        {"bulkDensity", "M/L3", "Soil and Waste Properties"},
        {"sourceZEnd", "L", "Aquifer size and Source size"},
        {"drVelocity", "L/T", "Domenico-Robins Solution"},
        {"drDecay", "1/T", "Domenico-Robins Solution"},
        {"contourFrequency", "", "Contour Line Options"},
        {"bitmapYMax", "L", "Bitmap size"}, // also in the scale dialog
        {"metafileXMin", "L", "Metafile size"},
        {"yZoomFactor", "", "Scale (x,and y, images)"},
        {"gridFileName", "", "Report"},
        {"measuredCount", "", "No. of measurement points"},
        {"headerWord", "", ""},
    };
    for (const Case& c : cases) {
        const FieldInfo* field = findField(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->unit, c.unit) << c.name;
        EXPECT_EQ(field->dialog, c.dialog) << c.name;
    }
}

TEST(FieldTable, ValuesOutsideTheRangeAreRefusedByFieldAndRange) {
    struct Case {
        std::string_view field;
        double value;
        std::string refusal; // empty: allowed
    };
    // Several rows sit right at the end of a range: nx accepts 10, ny accepts 100, and the
    // half-open (0, 1] of porosity refuses 0 but takes 1 and 1e-6. NaN has its own row because it
    // compares as neither below nor above a bound, so a check written as "too low or too high"
    // would let it through.
    const std::vector<Case> cases = {
        {"nx", 5, "nx must lie in 10..100, not 5"},
        {"ny", 101, "ny must lie in 10..100, not 101"},
        {"nx", 10, ""},
        {"ny", 100, ""},
        {"porosity", 0, "porosity must lie in (0, 1], not 0"},
        {"porosity", 1.5, "porosity must lie in (0, 1], not 1.5"},
        {"porosity", 1, ""},
        {"porosity", 1e-6, ""},
        {"drVelocity", -0.1, "drVelocity must be above 0, not -0.1"},
        {"simulationTime", 0, "simulationTime must be above 0, not 0"},
        {"timeStep", -54.75, "timeStep must be above 0, not -54.75"},
        {"dispersivityX", 0, "dispersivityX must be above 0, not 0"},
        {"dispersivityY", -1, "dispersivityY must be above 0, not -1"},
        {"dispersivityZ", 1e-30, ""},
        {"contourCount", 21, "contourCount must lie in 0..20, not 21"},
        {"contourCount", -1, "contourCount must lie in 0..20, not -1"},
        {"contourCount", 0, ""},
        {"contourFrequency", 0, "contourFrequency must be at least 1, not 0"},
        {"contourFrequency", 1, ""},
        {"measuredCount", 0, "measuredCount must lie in 1..10000, not 0"},
        {"measuredCount", 10001, "measuredCount must lie in 1..10000, not 10001"},
        {"measuredCount", 10000, ""},
        {"porosity", std::numeric_limits<double>::quiet_NaN(), "porosity must lie in (0, 1]"},
        // The solver divides by neither alone; a zero velocity with zero
        // diffusion is its own rule across fields.
        {"hydraulicConductivity", 0, ""},
        {"hydraulicGradient", -0.001, ""},
        // A point source and a reversed window are not refused field by field.
        {"sourceXEnd", 0, ""},
        {"xMax", -750, ""},
        {"bitmapXMin", 1e6, ""},
    };
    for (const Case& c : cases) {
        const FieldInfo* field = findField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        const Status checked = checkFieldValue(*field, c.value);
        if (c.refusal.empty()) {
            EXPECT_TRUE(succeeded(checked)) << c.field << " = " << c.value;
        } else {
            ASSERT_FALSE(checked.ok()) << c.field << " = " << c.value;
            // The message is compared up to the length of the expected text. That lets the NaN row
            // leave open how the refused value is printed at the end, while the other rows spell
            // it out.
            EXPECT_EQ(checked.message().substr(0, c.refusal.size()), c.refusal);
        }
    }
}

TEST(FieldSetting, SetsFieldsOfEveryKind) {
    // The settings act on one state in the order listed, and that order matters: measuredCount=3
    // comes before the three measuredX values and contourCount=2 before the two levels, because a
    // list must have as many values as its count says at that moment. The title shows that the
    // text is split at the first equals sign; the later one stays in the value.
    ProjectState s;
    for (const char* setting :
         {"drDecay=0.001", "eigenvalueCount=+500", "title=Site B = north", "yMin=-1e2",
          "measuredCount=3", "measuredX=1,2.5,-3", "contourCount=2", "contourValues=10,20",
          "labelWork=1,2,3,4,5,6,7,8,9,10,11", "nx=20", "porosity=1"}) {
        EXPECT_TRUE(succeeded(applyFieldSetting(s, setting))) << setting;
    }
    EXPECT_EQ(s.drDecay, 0.001f);
    EXPECT_EQ(s.eigenvalueCount, 500);
    EXPECT_EQ(s.title, "Site B = north");
    EXPECT_EQ(s.yMin, -100.0f);
    EXPECT_EQ(s.measuredCount, 3);
    EXPECT_EQ(s.measuredX, (std::vector<float>{1.0f, 2.5f, -3.0f}));
    // measuredC was not set itself; it has 3 entries because setting measuredCount resizes it
    // along with measuredX.
    EXPECT_EQ(s.measuredC.size(), 3u);
    EXPECT_EQ(s.contourValues[0], 10.0f);
    EXPECT_EQ(s.contourValues[1], 20.0f);
    EXPECT_EQ(s.labelWork[10], 11);
    EXPECT_EQ(s.nx, 20);
    // Setting nx resized the grid. Nodes are counted from 1, so the arrays have one element more
    // than there are nodes: 20 + 1 for gridX and 20 * 41 + 1 = 821 for gridC, with ny still at its
    // start-up 41.
    EXPECT_EQ(s.gridX.size(), 21u);
    EXPECT_EQ(s.gridC.size(), 20u * 41u + 1u);
    EXPECT_EQ(s.porosity, 1.0f);
}

// The start-up state has 14 wells. Growing to 16 must keep the old ones, the last of them at index
// 13 with x = 1050, and the new indices 14 and 15 must hold zeros.
TEST(FieldSetting, RaisingTheWellCountAddsZeroWells) {
    ProjectState s;
    ASSERT_TRUE(succeeded(applyFieldSetting(s, "measuredCount=16")));
    EXPECT_EQ(s.measuredX[13], 1050.0f);
    EXPECT_EQ(s.measuredX[15], 0.0f);
    EXPECT_EQ(s.measuredC[14], 0.0f);
}

TEST(FieldSetting, BadSettingsAreNamedAndChangeNothing) {
    struct Case {
        const char* setting;
        const char* message;
    };
    // The rows fail at different stages: finding the name, reading the value, checking the range
    // or the number of values. 1e99 fits a double but not a float, so it is refused as a number.
    // The measuredC row has the right count of 14 with a bad entry after 13 good ones, so a setter
    // that stored values while still reading them would be caught.
    const std::vector<Case> cases = {
        {"porosityy=0.2", "unknown field porosityy"},
        {"porosity", "--set needs FIELD=VALUE"},
        {"=3", "--set needs FIELD=VALUE"},
        {"porosity=0,2", "porosity must be a number, not \"0,2\""},
        {"porosity=", "porosity must be a number"},
        {"porosity=1e99", "porosity must be a number"},
        {"porosity=0", "porosity must lie in (0, 1], not 0"},
        {"drVelocity=-1", "drVelocity must be above 0, not -1"},
        {"contourFrequency=0", "contourFrequency must be at least 1, not 0"},
        {"eigenvalueCount=10.5", "eigenvalueCount must be an integer, not \"10.5\""},
        {"nx=5", "nx must lie in 10..100, not 5"},
        {"ny=101", "ny must lie in 10..100, not 101"},
        {"contourCount=25", "contourCount must lie in 0..20, not 25"},
        {"measuredCount=0", "measuredCount must lie in 1..10000, not 0"},
        {"measuredX=1,2", "measuredX needs 14 values (measuredCount), not 2"},
        {"measuredC=1,2,3,4,5,6,7,8,9,10,11,12,13,x", "measuredC: \"x\" is not a number"},
        {"contourValues=1", "contourValues needs 10 values (contourCount), not 1"},
        {"labelWork=1,2", "labelWork needs 11 integers, not 2"},
        {"gridC=1", "gridC cannot be set: a model run computes it"},
        {"solverPath=/bin/sh", "solverPath cannot be set"},
        {"deckPath=/tmp/x", "deckPath cannot be set"},
    };
    for (const Case& c : cases) {
        ProjectState s;
        // The project file's bytes serve as a snapshot of the state. Both calls pass the same "p",
        // so a difference can come from the state alone.
        const std::string before = projectFileBytes(s, "p");
        const Status applied = applyFieldSetting(s, c.setting);
        ASSERT_FALSE(applied.ok()) << c.setting;
        // A part of the message is enough, because a refusal may go on, as with the suggestions
        // after an unknown field.
        EXPECT_NE(applied.message().find(c.message), std::string::npos)
            << c.setting << ": " << applied.message();
        EXPECT_EQ(projectFileBytes(s, "p"), before) << c.setting;
        // These two members are compared directly, so the check on them does not depend on the
        // project file containing them.
        EXPECT_EQ(s.contourFrequency, ProjectState().contourFrequency) << c.setting;
        EXPECT_EQ(s.solverPath, ProjectState().solverPath) << c.setting;
    }
}

TEST(FieldValueText, ShowsEachKindAsSetTakesIt) {
    ProjectState s;
    s.porosity = 0.1f;
    s.contourCount = 3;
    // Assigning contourCount directly leaves the array as it was, unlike applyFieldSetting, so the
    // resize has to come before the levels are written.
    s.resizeContourValues();
    s.contourValues[0] = 75.0f;
    s.contourValues[1] = 150.5f;
    s.contourValues[2] = -2e-5f;
    s.title = "Site B, wells 1-8";
    const struct {
        const char* field;
        const char* text;
    } cases[] = {
        {"nx", "41"},
        {"porosity", "0.1"}, // the float's shortest form, not 0.100000001
        {"cMin", "1e+20"},   // the start-up's "no value yet"
        {"yMin", "-50"},     // a whole real without a point
        {"title", "Site B, wells 1-8"},
        {"contourValues", "75,150.5,-2e-05"}, // only the levels in use
        {"labelWork", "0,0,0,0,0,0,0,0,0,0,0"},
    };
    for (const auto& c : cases) {
        const FieldInfo* field = findField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(fieldValueText(s, *field), c.text) << c.field;
    }
    const FieldInfo* wells = findField("measuredX");
    ASSERT_NE(wells, nullptr);
    const std::string x = fieldValueText(s, *wells);
    // A list has one comma fewer than it has values: 14 wells must give 13 commas.
    EXPECT_EQ(std::count(x.begin(), x.end(), ',') + 1, s.measuredCount) << x;
}

// Every start-up value, written back with --set, gives the same value: the
// listing of the fields shows texts the command line takes.
TEST(FieldValueText, EveryStartUpValueIsTakenBackBySet) {
    const ProjectState startUp;
    for (const FieldInfo& field : allFields()) {
        SCOPED_TRACE(std::string(field.name));
        // A fresh state for each field keeps one setting from affecting the next, for instance a
        // count that resizes a list. Texts are compared, not values, because the loop covers
        // fields of different kinds.
        ProjectState s;
        const std::string text = fieldValueText(startUp, field);
        EXPECT_TRUE(succeeded(applyFieldSetting(s, std::string(field.name) + "=" + text)));
        EXPECT_EQ(fieldValueText(s, field), text);
    }
}

TEST(FieldSuggestions, AnUnknownFieldNamesTheClosestFields) {
    struct Case {
        std::string typed;
        std::vector<std::string_view> expectedAmong; // all of them suggested
        std::string_view notSuggested;               // empty: nothing to rule out
    };
    // The typed names miss in different ways: a part of the name, other case, a dropped letter, a
    // missing axis letter. The last two rows touch internal fields: labelWork is itself an exact
    // name and cmax differs from cMax in case alone, yet labelWork2 and cMax must stay out of the
    // answer.
    const std::vector<Case> cases = {
        {"velocity", {"drVelocity"}, ""}, // part of the name
        {"VELOCITY", {"drVelocity"}, ""}, // ignoring case
        {"porosty", {"porosity"}, ""},    // one letter left out
        {"Porosity", {"porosity"}, ""},   // case alone
        {"hydraulicConductivty", {"hydraulicConductivity"}, ""},
        {"dispersivity", {"dispersivityX", "dispersivityY", "dispersivityZ"}, ""},
        {"labelWork", {}, "labelWork2"}, // internal: never suggested
        {"cmax", {}, "cMax"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> closest = closestFields(c.typed);
        EXPECT_LE(closest.size(), 5u) << c.typed;
        for (const std::string_view field : c.expectedAmong) {
            EXPECT_NE(std::find(closest.begin(), closest.end(), field), closest.end())
                << c.typed << " should suggest " << field;
        }
        if (!c.notSuggested.empty()) {
            EXPECT_EQ(std::find(closest.begin(), closest.end(), c.notSuggested), closest.end())
                << c.typed;
        }
    }
    // Order counts too: the best match comes first. A name close to nothing gives an empty list,
    // not the least bad fields.
    EXPECT_EQ(closestFields("porosty").front(), "porosity");
    EXPECT_TRUE(closestFields("qqqqqqqqqqqq").empty());
}

TEST(FieldSuggestions, TheRefusalOfAnUnknownFieldCarriesThem) {
    struct Case {
        std::string setting;
        std::string message;
    };
    // The refusal takes three shapes, compared here in full: a suggestion with an explanation of
    // which model reads it, a plain suggestion, and, when closestFields returns nothing, a pointer
    // to the listing.
    const std::vector<Case> cases = {
        {"velocity=0.2",
         "unknown field velocity; did you mean drVelocity? (drVelocity is the Domenico-Robins "
         "velocity; VELMOR takes K, i and n instead: hydraulicConductivity, hydraulicGradient, "
         "porosity)"},
        {"porosty=0.3", "unknown field porosty; did you mean porosity?"},
        {"qqqqqqqqqqqq=1", "unknown field qqqqqqqqqqqq; wysk --fields lists the fields"},
    };
    for (const Case& c : cases) {
        ProjectState state;
        const Status refused = applyFieldSetting(state, c.setting);
        ASSERT_FALSE(refused.ok()) << c.setting;
        EXPECT_EQ(refused.message(), c.message);
    }
}

TEST(FieldTable, InternalFieldsAreMarkedAndReadByNoModel) {
    // Internal does not mean out of reach: findField still returns these fields, and labelWork is
    // even set in a test above.
    for (const std::string_view name :
         {"labelWork", "labelWork11", "contourWork1", "contourFontHeight", "spareReal4",
          "spareName", "hasSolution", "modified", "headerWord", "gridDx", "cMax", "yScale",
          "readoutEnabled"}) {
        const FieldInfo* field = findField(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_TRUE(field->internal) << name;
        EXPECT_EQ(field->model, FieldModel::None) << name;
    }
    struct Case {
        std::string_view name;
        std::string_view mark;
    };
    // Being internal and being read by no model are separate properties: reportFileName has the
    // mark "-" and is still not internal.
    for (const Case& c : std::vector<Case>{{"drVelocity", "Domenico-Robins"},
                                           {"porosity", "VELMOR"},
                                           {"nx", "both"},
                                           {"dispersivityX", "both"},
                                           {"contourValues", "plot"},
                                           {"reportFileName", "-"}}) {
        const FieldInfo* field = findField(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_FALSE(field->internal) << c.name;
        EXPECT_EQ(modelMark(field->model), c.mark) << c.name;
    }
}

} // namespace
} // namespace wysk
