/*
 * Covers the path from a START:END:COUNT text to the list of output times. Parsing either yields
 * the three values or a message naming the part that was refused. The values then expand to evenly
 * spaced times that include both ends, which is why at least two times are needed. A default
 * covers the whole simulation time.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/model/series_times.h"
#include "tests/frontend/model/status_assertions.h"

namespace wysk {
namespace {

TEST(SeriesTimes, ReadsStartEndAndCount) {
    const Result<SeriesTimes> times = parseSeriesTimes("100:5475.5:12");
    ASSERT_TRUE(succeeded(times));
    EXPECT_EQ(times->start, 100.0f);
    EXPECT_EQ(times->end, 5475.5f);
    EXPECT_EQ(times->count, 12);
}

TEST(SeriesTimes, RefusesWhatGivesNoSeries) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0:100", "\"0:100\" is not START:END:COUNT"},
        {"0:100:10:2", "\"0:100:10:2\" is not START:END:COUNT"},
        {"a:100:10", "the start time \"a\" is not a number"},
        {"0::10", "the end time \"\" is not a number"},
        {"0:100:2.5", "the number of times \"2.5\" is not a whole number"},
        {"-1:100:10", "the start time must not be below 0"},
        {"100:100:10", "the end time must lie after the start time"},
        {"200:100:10", "the end time must lie after the start time"},
        {"0:100:1", "the number of times must be from 2 to 1000"},
        {"0:100:1001", "the number of times must be from 2 to 1000"},
    };
    for (const auto& c : cases) {
        const Result<SeriesTimes> times = parseSeriesTimes(c.text);
        // A text accepted by mistake ends the test here, before its message is compared.
        ASSERT_FALSE(times.ok()) << c.text;
        EXPECT_EQ(times.message(), c.message) << c.text;
    }
}

TEST(SeriesTimes, EvenlySpacedWithBothEndsIncluded) {
    const std::vector<float> values = seriesTimeValues({0.0f, 5475.0f, 50});
    ASSERT_EQ(values.size(), 50u);
    EXPECT_EQ(values.front(), 0.0f);
    EXPECT_EQ(values.back(), 5475.0f);
    for (std::size_t k = 0; k < values.size(); ++k) {
        // The spacing is 5475 / 49, since 50 times leave 49 gaps. Inner times may differ by float
        // rounding, but both ends are compared exactly above.
        EXPECT_FLOAT_EQ(values[k], static_cast<float>(5475.0 * static_cast<double>(k) / 49.0));
    }
    // Three times from 10 to 20 leave two gaps of 5.
    EXPECT_EQ(seriesTimeValues({10.0f, 20.0f, 3}), (std::vector<float>{10.0f, 15.0f, 20.0f}));
}

TEST(SeriesTimes, DefaultIsFiftyTimesUpToTheSimulationTime) {
    const SeriesTimes times = defaultSeriesTimes(5475.0f);
    EXPECT_EQ(times.start, 0.0f);
    EXPECT_EQ(times.end, 5475.0f);
    EXPECT_EQ(times.count, 50);
}

} // namespace
} // namespace wysk
