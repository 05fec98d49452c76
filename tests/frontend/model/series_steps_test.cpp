#include <gtest/gtest.h>

#include <cmath>

#include "frontend/model/series_steps.h"
#include "frontend/model/series_times.h"
#include "tests/frontend/model/status_assertions.h"

namespace wysk {
namespace {

// Every series time lies on an output step of the solver, (KT - 1) * dt for
// KT = KBEGIN, KBEGIN + KINT, ... KEND, within the tolerance given in steps.
void expectTimesOnSteps(const SeriesTimes& times, const SeriesSteps& steps, double tolerance) {
    const std::vector<float> values = seriesTimeValues(times);
    EXPECT_EQ(steps.endStep, steps.beginStep + (times.count - 1) * steps.interval);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int step = steps.beginStep + static_cast<int>(k) * steps.interval;
        EXPECT_NEAR((step - 1) * steps.timeStep, values[k], tolerance * steps.timeStep)
            << "time " << k;
    }
}

TEST(SeriesSteps, SeriesTimesAreOutputSteps) {
    const struct {
        SeriesTimes times;
        int beginStep;
        int interval;
    } cases[] = {
        {{0.0f, 5475.0f, 50}, 1, 1},
        {{100.0f, 1000.0f, 10}, 2, 1},
        {{150.0f, 1000.0f, 10}, 28, 17}, // 150 is 27/17 of the spacing
        {{2000.0f, 5000.0f, 4}, 3, 1},
    };
    for (const auto& c : cases) {
        const Result<SeriesSteps> steps = mapSeriesSteps(c.times);
        ASSERT_TRUE(succeeded(steps));
        EXPECT_EQ(steps->beginStep, c.beginStep) << c.times.start;
        EXPECT_EQ(steps->interval, c.interval) << c.times.start;
        expectTimesOnSteps(c.times, *steps, 1e-3);
    }
}

TEST(SeriesSteps, StartOffEveryStepGoesToTheNearestOne) {
    // 1 / pi of the spacing is no fraction with a small denominator.
    const SeriesTimes times{static_cast<float>(100.0 / M_PI), 200.0f, 3};
    const Result<SeriesSteps> steps = mapSeriesSteps(times);
    ASSERT_TRUE(succeeded(steps));
    EXPECT_EQ(steps->interval, kMaxStepInterval);
    expectTimesOnSteps(times, *steps, 0.5);
}

TEST(SeriesSteps, RefusesMoreStepsThanTheDeckCanNumber) {
    const Result<SeriesSteps> steps = mapSeriesSteps({1.0e6f, 1.0e6f + 10.0f, 11});
    ASSERT_FALSE(steps.ok());
    EXPECT_NE(steps.message().find("more than the deck's 99999"), std::string::npos)
        << steps.message();
}

} // namespace
} // namespace wysk
