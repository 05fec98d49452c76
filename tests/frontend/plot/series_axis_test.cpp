/*
 * Checks the axis scales of the series plot: their rounded bounds, the ticks with their printed
 * labels, and the place on the axis where a value falls. The first two tests run tables of ranges
 * through linearAxis and logarithmicAxis and compare the labels made by texts(), so tick positions
 * and number format are checked together. The third passes one scale of each kind to axisFraction.
 */
#include "frontend/plot/series_axis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wysk {
namespace {

// A label depends on the whole axis and not just on its tick: 0 prints as "0" on 0..6000 but as
// "0.000" on 0..0.014.
std::vector<std::string> texts(const AxisScale& axis) {
    std::vector<std::string> result;
    for (const double tick : axis.ticks) {
        result.push_back(tickText(axis, tick));
    }
    return result;
}

TEST(SeriesAxis, LinearTicksStepByOneTwoOrFive) {
    const struct {
        double low, high;
        int maxTicks;
        bool tight;
        double axisLow, axisHigh;
        std::vector<std::string> ticks;
    } cases[] = {
        {0, 5475, 8, false, 0, 6000, {"0", "1000", "2000", "3000", "4000", "5000", "6000"}},
        {0, 5475, 8, true, 0, 5475, {"0", "1000", "2000", "3000", "4000", "5000"}},
        {100, 1000, 8, true, 100, 1000, {"200", "400", "600", "800", "1000"}},
        {0, 9987, 9, false, 0, 10000, {"0", "2000", "4000", "6000", "8000", "10000"}},
        {0,
         0.0123,
         9,
         false,
         0,
         0.014,
         {"0.000", "0.002", "0.004", "0.006", "0.008", "0.010", "0.012", "0.014"}},
        {100,
         1000,
         10,
         true,
         100,
         1000,
         {"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"}},
        {0, 2.5, 4, false, 0, 3, {"0", "1", "2", "3"}},
        {0, 0, 9, false, 0, 1, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
    };
    for (const auto& c : cases) {
        const AxisScale axis = linearAxis(c.low, c.high, c.maxTicks, c.tight);
        EXPECT_DOUBLE_EQ(axis.low, c.axisLow) << c.high;
        EXPECT_DOUBLE_EQ(axis.high, c.axisHigh) << c.high;
        EXPECT_EQ(texts(axis), c.ticks) << c.high;
        EXPECT_LE(static_cast<int>(axis.ticks.size()), c.maxTicks) << c.high;
    }
}

// The top is rounded up to a decade, and maxDecades cuts the bottom: 9987 gives 1e4, and six
// decades below it is 0.01, although the smallest value is 1e-3. With 17 decades and 9 ticks only
// every second decade is marked, so the low end 1e-9 has no tick.
TEST(SeriesAxis, LogarithmicAxisMarksDecades) {
    const struct {
        double smallest, largest;
        int maxDecades, maxTicks;
        double low, high;
        std::vector<std::string> ticks;
    } cases[] = {
        {1e-3, 9987, 6, 9, 0.01, 1e4, {"0.01", "0.1", "1", "10", "100", "1000", "10000"}},
        {0.5, 3, 6, 9, 0.1, 10, {"0.1", "1", "10"}},
        {1e-9,
         1e8,
         20,
         9,
         1e-9,
         1e8,
         {"1e-08", "1e-06", "1e-04", "0.01", "1", "100", "10000", "1e+06", "1e+08"}},
        {100, 100, 6, 9, 10, 100, {"10", "100"}},
        {0, 0, 6, 9, 0.1, 1, {"0.1", "1"}},
    };
    for (const auto& c : cases) {
        const AxisScale axis = logarithmicAxis(c.smallest, c.largest, c.maxDecades, c.maxTicks);
        EXPECT_TRUE(axis.logarithmic);
        EXPECT_DOUBLE_EQ(axis.low, c.low) << c.largest;
        EXPECT_DOUBLE_EQ(axis.high, c.high) << c.largest;
        EXPECT_EQ(texts(axis), c.ticks) << c.largest;
    }
}

// Zero and negative values have no logarithm and must land on fraction 0. On 0.01..100 the value 1
// is two of four decades up, hence 0.5.
TEST(SeriesAxis, FractionsAreHeldWithinTheAxis) {
    const AxisScale linear = linearAxis(0, 100, 6);
    const AxisScale log = logarithmicAxis(0.01, 100, 6, 9);
    const struct {
        const AxisScale* axis;
        double value;
        double fraction;
    } cases[] = {
        {&linear, 0, 0},   {&linear, 25, 0.25}, {&linear, 100, 1}, {&linear, -5, 0},
        {&linear, 500, 1}, {&log, 0.01, 0},     {&log, 1, 0.5},    {&log, 100, 1},
        {&log, 0, 0},      {&log, -1, 0},       {&log, 1e-9, 0},   {&log, 1e9, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(axisFraction(*c.axis, c.value), c.fraction, 1e-12) << c.value;
    }
}

} // namespace
} // namespace wysk
