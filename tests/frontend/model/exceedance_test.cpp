/*
 * Checks when a concentration series first reaches a limit and how high it peaks. findExceedance
 * is run on hand-computed series, and exceedanceTable does the same search for the wells of a
 * Breakthrough. A crossing between two times is interpolated linearly; a limit that is not reached
 * leaves firstTime empty while the peak is still reported.
 */
#include <gtest/gtest.h>

#include "frontend/model/exceedance.h"

namespace wysk {
namespace {

TEST(Exceedance, FirstTimeAtOrAboveTheLimitAndThePeak) {
    const std::vector<float> times = {0.0f, 10.0f, 20.0f, 30.0f, 40.0f};
    // From 2 at time 10 to 6 at time 20, the limit 5 lies three quarters of the way, hence 17.5.
    // Where the peak 9 occurs at both 30 and 40, the earlier time is expected.
    const struct {
        const char* name;
        std::vector<float> c;
        float limit;
        WellExceedance expected;
    } cases[] = {
        {"never exceeded", {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}, 5.0f, {std::nullopt, 4.0f, 40.0f}},
        {"exceeded at the first time", {6.0f, 7.0f, 8.0f, 9.0f, 9.0f}, 5.0f, {0.0f, 9.0f, 30.0f}},
        {"limit equal to a computed value",
         {0.0f, 2.0f, 5.0f, 8.0f, 9.0f},
         5.0f,
         {20.0f, 9.0f, 40.0f}},
        {"crossing between two times", {0.0f, 2.0f, 6.0f, 8.0f, 9.0f}, 5.0f, {17.5f, 9.0f, 40.0f}},
        {"a pulse that passes", {0.0f, 8.0f, 3.0f, 1.0f, 0.0f}, 4.0f, {5.0f, 8.0f, 10.0f}},
        {"a second rise counts only once",
         {0.0f, 6.0f, 1.0f, 7.0f, 2.0f},
         5.0f,
         {50.0f / 6.0f, 7.0f, 30.0f}},
        {"nothing arrives", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 1e-6f, {std::nullopt, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const WellExceedance found = findExceedance(times, c.c, c.limit);
        ASSERT_EQ(found.firstTime.has_value(), c.expected.firstTime.has_value()) << c.name;
        if (found.firstTime) {
            EXPECT_FLOAT_EQ(*found.firstTime, *c.expected.firstTime) << c.name;
        }
        EXPECT_EQ(found.peak, c.expected.peak) << c.name;
        EXPECT_EQ(found.peakTime, c.expected.peakTime) << c.name;
    }
}

TEST(Exceedance, ExactComputedValueGivesThatTimeExactly) {
    // Times whose differences do not add up exactly in binary.
    const std::vector<float> times = {0.1f, 0.2f, 0.3f};
    // Interpolating to the end of the last interval could round away from 0.3f, hence the exact
    // EXPECT_EQ below.
    const WellExceedance found = findExceedance(times, {1.0f, 3.0f, 7.0f}, 7.0f);
    ASSERT_TRUE(found.firstTime.has_value());
    EXPECT_EQ(*found.firstTime, 0.3f);
}

TEST(Exceedance, OneEntryPerWellInSeriesOrder) {
    Breakthrough series;
    series.times = {0.0f, 1.0f};
    // A rises from 0 to 2 and meets the limit 1 halfway; B stops at 0.5.
    series.wells = {{{"A", 0, 0, 0, {}}, {0.0f, 2.0f}}, {{"B", 0, 0, 0, {}}, {0.0f, 0.5f}}};
    const std::vector<WellExceedance> table = exceedanceTable(series, 1.0f);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].firstTime, 0.5f);
    EXPECT_FALSE(table[1].firstTime.has_value());
}

} // namespace
} // namespace wysk
