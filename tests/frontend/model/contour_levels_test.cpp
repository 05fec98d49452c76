// Contour levels chosen on the command line: the powers of ten between
// cMin and cMax, and a list that becomes contourCount and contourValues.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/model/contour_levels.h"
#include "frontend/model/project_state.h"

namespace wysk {
namespace {

TEST(ContourLevels, PowersOfTenBetweenCMinAndCMax) {
    struct Case {
        float cMin;
        float cMax;
        std::vector<float> levels;
    };
    const std::vector<Case> cases = {
        {0.5f, 2000.0f, {1, 10, 100, 1000}},
        {1.0f, 1000.0f, {1, 10, 100, 1000}}, // both ends are powers of ten
        {0.002f, 0.5f, {0.01f, 0.1f}},
        {2.0f, 9.0f, {}}, // no power of ten in between
        {0.0f, 0.0f, {}},
        {-5.0f, -1.0f, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(powerOfTenLevels(c.cMin, c.cMax), c.levels) << c.cMin << ".." << c.cMax;
    }
    // From zero up every decade down to the smallest float lies in the
    // range: the twenty highest are drawn.
    const std::vector<float> fromZero = powerOfTenLevels(0.0f, 5000.0f);
    ASSERT_EQ(fromZero.size(), 20u);
    EXPECT_EQ(fromZero.back(), 1000.0f);
    EXPECT_FLOAT_EQ(fromZero.front(), 1e-16f);
}

TEST(ContourLevels, SettingLevelsSetsTheCountAndTheValues) {
    ProjectState state;
    ASSERT_TRUE(setContourLevels(state, {0.5f, 5.0f, 50.0f}).ok());
    EXPECT_EQ(state.contourCount, 3);
    EXPECT_EQ(std::vector<float>(state.contourValues.begin(), state.contourValues.begin() + 3),
              (std::vector<float>{0.5f, 5.0f, 50.0f}));

    for (const std::size_t count : {std::size_t{0}, std::size_t{21}}) {
        ProjectState refused;
        const Status status = setContourLevels(refused, std::vector<float>(count, 1.0f));
        ASSERT_FALSE(status.ok()) << count;
        EXPECT_EQ(status.message(),
                  "there must be 1 to 20 contour levels, not " + std::to_string(count));
        EXPECT_EQ(refused.contourCount, ProjectState().contourCount) << "left as it was";
    }
}

} // namespace
} // namespace wysk
