// --set FIELD=VALUE: every kind of field, the resizing that follows a count,
// and the usage errors naming the field or the value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/app/batch_fields.h"
#include "frontend/model/project_state.h"

namespace wysk {
namespace {

// Applies FIELD=VALUE strings to a ProjectState through applyFieldSetting and reads the state
// back, an empty return meaning success and other text being the error. The first two tests check
// the named fields along with the arrays that are sized from a count. The last one gives each
// refused setting a fresh state and checks that sample fields kept their values.
TEST(BatchFields, SetsFieldsOfEveryKind) {
    ProjectState s;
    // The settings go to one state in this order, so measuredCount=3 is in force before measuredX
    // brings three values. The title shows that only the first = splits the name from the value.
    for (const char* setting :
         {"drDecay=0.001", "eigenvalueCount=+500", "title=Site B = north", "yMin=-1e2",
          "measuredCount=3", "measuredX=1,2.5,-3", "contourCount=2", "contourValues=10,20",
          "labelWork=1,2,3,4,5,6,7,8,9,10,11", "nx=20"}) {
        EXPECT_EQ(applyFieldSetting(s, setting), "") << setting;
    }
    EXPECT_EQ(s.drDecay, 0.001f);
    EXPECT_EQ(s.eigenvalueCount, 500);
    EXPECT_EQ(s.title, "Site B = north");
    EXPECT_EQ(s.yMin, -100.0f);
    EXPECT_EQ(s.measuredCount, 3);
    EXPECT_EQ(s.measuredX, (std::vector<float>{1.0f, 2.5f, -3.0f}));
    EXPECT_EQ(s.measuredC.size(), 3u);
    EXPECT_EQ(s.contourValues[0], 10.0f);
    EXPECT_EQ(s.contourValues[1], 20.0f);
    EXPECT_EQ(s.labelWork[10], 11);
    EXPECT_EQ(s.nx, 20);
    // nx=20 resizes the grid arrays as well: gridX to 20 + 1 = 21 and gridC to 20 * 41 + 1 = 821.
    EXPECT_EQ(s.gridX.size(), 21u);
    EXPECT_EQ(s.gridC.size(), 20u * 41u + 1u);
}

TEST(BatchFields, RaisingTheWellCountAddsZeroWells) {
    ProjectState s;
    ASSERT_EQ(applyFieldSetting(s, "measuredCount=16"), "");
    // Index 13 is the last of the 14 start-up wells and keeps its x; indexes 14 and 15 are the
    // added ones.
    EXPECT_EQ(s.measuredX[13], 1050.0f);
    EXPECT_EQ(s.measuredX[15], 0.0f);
    EXPECT_EQ(s.measuredC[14], 0.0f);
}

TEST(BatchFields, BadSettingsAreNamed) {
    struct Case {
        const char* setting;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"porosityy=0.2", "unknown field porosityy"},
        {"porosity", "--set needs FIELD=VALUE"},
        {"=3", "--set needs FIELD=VALUE"},
        {"porosity=0,2", "porosity must be a number, not \"0,2\""},
        {"porosity=", "porosity must be a number"},
        {"porosity=1e99", "porosity must be a number"},
        {"eigenvalueCount=10.5", "eigenvalueCount must be an integer, not \"10.5\""},
        {"nx=5", "nx must lie in 10..100, not 5"},
        {"ny=101", "ny must lie in 10..100, not 101"},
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
        // A refused setting must leave the state as it was, so a copy is taken to compare with.
        const ProjectState before = s;
        const std::string error = applyFieldSetting(s, c.setting);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.setting << ": " << error;
        EXPECT_EQ(s.porosity, before.porosity) << c.setting;
        EXPECT_EQ(s.nx, before.nx) << c.setting;
        EXPECT_EQ(s.measuredX, before.measuredX) << c.setting;
        EXPECT_EQ(s.solverPath, before.solverPath) << c.setting;
    }
}

} // namespace
} // namespace wysk
