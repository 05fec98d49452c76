// Eight Euler sums side by side give, lane by lane, scaledEulerSum's sum and
// convergence bit for bit, however many lanes are used and however the terms
// are fed; a lane whose terms leave the scaled range before its sum stops is
// handed back to be summed again, and only such a lane.
#include "solver/numerics/euler_lanes.h"
#include "solver/numerics/scaled_euler_sum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace velmor {
namespace {

using Series = std::vector<double>; // terms 1..size(); 0 beyond

double termOf(const Series& s, int n) {
    return static_cast<std::size_t>(n) <= s.size() ? s[static_cast<std::size_t>(n - 1)] : 0.0;
}

struct Scalar {
    double sum;
    bool converged;
    int last; // the last term the sum took
};

Scalar scalarSum(const Series& s, int nmax) {
    int last = 0;
    bool converged = false;
    const double sum = scaledEulerSum(
        nmax,
        [&](int n) {
            last = n;
            return termOf(s, n);
        },
        converged);
    return {sum, converged, last};
}

// The lanes fed `chunk` rows at a time up to nmax terms, compared lane by lane.
void expectLanesAgree(const std::vector<Series>& series, int nmax, int chunk,
                      const std::string& name) {
    SCOPED_TRACE(name + ", chunk " + std::to_string(chunk) + ", nmax " + std::to_string(nmax));
    const int count = static_cast<int>(series.size());
    EulerLanes lanes(count);
    std::vector<double> rows;
    for (int from = 1; from <= nmax; from += chunk) {
        rows.clear();
        for (int n = from; n < from + chunk && n <= nmax; ++n) {
            for (int j = 0; j < EulerLanes::lanes; ++j) {
                rows.push_back(j < count ? termOf(series[static_cast<std::size_t>(j)], n) : 0.0);
            }
        }
        if (lanes.feed(rows)) {
            break;
        }
    }
    for (int j = 0; j < count; ++j) {
        SCOPED_TRACE("lane " + std::to_string(j));
        const Series& s = series[static_cast<std::size_t>(j)];
        const Scalar expected = scalarSum(s, nmax);
        bool leaves = false;
        for (int n = 1; n <= expected.last; ++n) {
            leaves = leaves || !scaled_euler::inRange(termOf(s, n));
        }
        EXPECT_EQ(lanes.summedAgain(j), leaves);
        if (!leaves) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(lanes.sum(j)),
                      std::bit_cast<std::uint64_t>(expected.sum))
                << lanes.sum(j) << " against " << expected.sum;
            EXPECT_EQ(lanes.converged(j), expected.converged);
        }
    }
}

// Series of the kinds the bounded-aquifer sums meet, and some they do not.
Series eigenSeries(double decay, double phase, double scale, int live) {
    Series s;
    for (int n = 1; n <= live; ++n) {
        const double b = decay * n * n;
        s.push_back(b > 100.0 ? 0.0 : std::exp(-b) * std::cos(phase * n) * scale / n);
    }
    return s;
}

TEST(EulerLanes, AgreeWithTheScalarSumOnSeriesOfEveryLength) {
    if (!EulerLanes::available()) {
        GTEST_SKIP() << "the processor has no AVX-512";
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> decay(0.001, 2.0);
    std::uniform_real_distribution<double> phase(0.0, 3.2);
    std::uniform_real_distribution<double> scale(-50.0, 50.0);
    std::uniform_int_distribution<int> live(1, 120);
    for (int round = 0; round < 40; ++round) {
        std::vector<Series> series;
        for (int j = 0; j < EulerLanes::lanes; ++j) {
            series.push_back(
                eigenSeries(decay(random), phase(random), scale(random), live(random)));
        }
        for (const int chunk : {1, 3, 8, 1000}) {
            expectLanesAgree(series, 1000, chunk,
                             "random eigenfunction series " + std::to_string(round));
        }
        // Fewer lanes in use, and sums cut short by nmax before they converge.
        expectLanesAgree(std::vector<Series>(series.begin(), series.begin() + 1 + round % 7), 1000,
                         8, "lanes in use");
        expectLanesAgree(series, 1 + round % 12, 8, "few terms");
    }
}

TEST(EulerLanes, HandBackTheLanesWhoseTermsLeaveTheScaledRange) {
    if (!EulerLanes::available()) {
        GTEST_SKIP() << "the processor has no AVX-512";
    }
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Series plain = eigenSeries(0.05, 1.1, 3.0, 60);
    auto with = [&](int at, double value) {
        Series s = plain;
        s[static_cast<std::size_t>(at - 1)] = value;
        return s;
    };
    const std::vector<Series> series = {
        with(1, 1e300),       // out of range at once
        with(4, 1e-300),      // tiny, mid-sum
        with(2, inf),         // infinite
        with(6, nan),         // not a number
        with(55, 1e280),      // after the sum has converged: never taken
        with(3, 0x1p-1060),   // subnormal
        plain,                // in range throughout
        Series(30, 0x1p-790), // at the edge of the range, and not alternating
    };
    for (const int chunk : {1, 5, 1000}) {
        expectLanesAgree(series, 1000, chunk, "terms out of range");
    }
}

TEST(EulerLanes, AgreeOnSumsThatFillTheTableOrNeverConverge) {
    if (!EulerLanes::available()) {
        GTEST_SKIP() << "the processor has no AVX-512";
    }
    Series alternating; // 1 - 1/2 + 1/3 - ...: the table fills up
    Series growing;     // terms that grow: averages never shrink
    Series constant;    // equal terms: the sum grows without end
    Series zeros(10, 0.0);
    for (int n = 1; n <= 400; ++n) {
        alternating.push_back((n % 2 == 1 ? 1.0 : -1.0) / n);
        growing.push_back(n % 2 == 1 ? 1.0 * n : -1.0 * n);
        constant.push_back(0.25);
    }
    const std::vector<Series> series = {alternating, growing,  constant,    zeros,
                                        Series{2.0}, Series{}, alternating, growing};
    for (const int nmax : {1, 2, 17, 400}) {
        expectLanesAgree(series, nmax, 8, "table and convergence limits");
    }
}

} // namespace
} // namespace velmor
