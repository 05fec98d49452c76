// Eight Euler sums side by side give, lane by lane, scaledEulerSum's sum and
// convergence bit for bit, however many lanes are used and however the terms
// are fed; a lane whose terms leave the scaled range before its sum stops is
// handed back to be summed again, and only such a lane.
#include "solver/numerics/euler_lanes.h"
#include "solver/numerics/scaled_euler_sum.h"
#include "solver/numerics/series_terms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// What the lanes form their terms from: per lane the time parts and shapes
// of its live terms, and the coefficients all lanes share.
struct LaneInputs {
    std::vector<Series> decay;
    std::vector<Series> shape;
    Series c;
    Series S;
    bool sharedDecay = false; // every lane reads lane 0's time parts (one quadrature time)

    // A lane's terms as the series' own terms form them, as far as the
    // coefficients go (nmax terms).
    Series terms(std::size_t j) const {
        Series t;
        for (std::size_t i = 0; i < decay[j].size() && i < c.size(); ++i) {
            t.push_back(decay[j][i] < 0.0
                            ? 0.0
                            : series_terms::eigenTerm(decay[j][i], shape[j][i], c[i], S[i]));
        }
        return t;
    }
};

// Terms given outright: each a shape, with time parts and coefficients of 1.
LaneInputs givenTerms(const std::vector<Series>& series, int nmax) {
    LaneInputs in{{},
                  series,
                  Series(static_cast<std::size_t>(nmax), 1.0),
                  Series(static_cast<std::size_t>(nmax), 1.0)};
    for (const Series& s : series) {
        in.decay.emplace_back(s.size(), 1.0);
    }
    return in;
}

// The lanes fed `chunk` terms at a time up to nmax terms, compared lane by
// lane with the scalar sum of the same terms.
void expectLanesAgree(const LaneInputs& in, int nmax, int chunk, const std::string& name) {
    SCOPED_TRACE(name + ", chunk " + std::to_string(chunk) + ", nmax " + std::to_string(nmax));
    const int count = static_cast<int>(in.decay.size());
    EulerLanes::Terms terms;
    terms.c = in.c.data();
    terms.S = in.S.data();
    for (std::size_t j = 0; j < in.decay.size(); ++j) {
        terms.decay[j] = in.sharedDecay ? in.decay.front().data() : in.decay[j].data();
        terms.shape[j] = in.shape[j].data();
        terms.live[j] = static_cast<std::int64_t>(in.decay[j].size());
    }
    EulerLanes lanes(count);
    for (int from = 0; from < nmax; from += chunk) {
        const int end = std::min(from + chunk, nmax);
        if (lanes.feed(terms, static_cast<std::size_t>(from), static_cast<std::size_t>(end))) {
            break;
        }
    }
    for (int j = 0; j < count; ++j) {
        SCOPED_TRACE("lane " + std::to_string(j));
        const Series s = in.terms(static_cast<std::size_t>(j));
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

void expectLanesAgree(const std::vector<Series>& series, int nmax, int chunk,
                      const std::string& name) {
    expectLanesAgree(givenTerms(series, nmax), nmax, chunk, name);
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

TEST(EulerLanes, FormTheirTermsFromTimePartsShapesAndCoefficients) {
    if (!EulerLanes::available()) {
        GTEST_SKIP() << "the processor has no AVX-512";
    }
    // Each lane its own time parts (some cut mid-series) and shapes, every
    // lane the same coefficients: the products in the series' order, and 0
    // for a cut term whatever its shape.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> live(0, 90);
    const int nmax = 100;
    for (int round = 0; round < 20; ++round) {
        LaneInputs in;
        for (int i = 1; i <= nmax; ++i) {
            in.c.push_back((unit(random) - 0.5) * 4.0 / i);
            in.S.push_back(0.1 + unit(random));
        }
        const int count = 1 + round % EulerLanes::lanes;
        // Odd rounds: lanes at one quadrature time, with one set of time parts.
        in.sharedDecay = round % 2 == 1;
        const int sharedLive = live(random);
        for (int j = 0; j < count; ++j) {
            const double rate = 0.002 + 0.5 * unit(random);
            const double phase = 3.2 * unit(random);
            Series decay;
            Series shape;
            for (int n = 1, end = in.sharedDecay ? sharedLive : live(random); n <= end; ++n) {
                decay.push_back(unit(random) < 0.1 ? -1.0 : std::exp(-rate * n * n));
                shape.push_back(std::cos(phase * n) + 0.3 * std::sin(phase * n));
            }
            in.decay.push_back(in.sharedDecay && j > 0 ? in.decay.front() : decay);
            in.shape.push_back(shape);
        }
        for (const int chunk : {1, 5, 16, 1000}) {
            expectLanesAgree(in, nmax, chunk, "formed terms " + std::to_string(round));
        }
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
