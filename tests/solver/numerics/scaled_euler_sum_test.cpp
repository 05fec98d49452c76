// The scaled series sum of the fast paths gives EulerSum's sum bit for bit
// and converges at the same term, for series inside its range and for series
// that leave it (huge, tiny, subnormal, infinite or NaN terms), where it goes
// on as EulerSum itself.
#include "solver/numerics/scaled_euler_sum.h"
#include "solver/numerics/series_terms.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace velmor {
namespace {

struct Outcome {
    double sum;
    bool converged;
    int termsAsked; // the highest term number asked for
};

// The reference run. Terms count from 1, and numbers past the end of the vector read as 0, so a
// short list behaves as a series that has died out. The first term goes to the constructor, and
// adding stops at the first add() that reports convergence; with nmax = 1 the loop does not run
// and the result is unconverged.
Outcome plainSum(const std::vector<double>& terms, int nmax) {
    auto term = [&](int n) {
        return static_cast<std::size_t>(n) <= terms.size() ? terms[static_cast<std::size_t>(n - 1)]
                                                           : 0.0;
    };
    EulerSum sum(term(1));
    for (int n = 2; n <= nmax; ++n) {
        if (sum.add(term(n))) {
            return {sum.sum(), true, n};
        }
    }
    return {sum.sum(), false, nmax};
}

// The run under test, with the same numbering and zero padding as plainSum. The callback records
// the highest n requested, which exposes a sum that reads ahead or stops later even if its value
// agrees.
Outcome scaledSum(const std::vector<double>& terms, int nmax) {
    int asked = 0;
    bool converged = false;
    const double sum = scaledEulerSum(
        nmax,
        [&](int n) {
            asked = std::max(asked, n);
            return static_cast<std::size_t>(n) <= terms.size()
                       ? terms[static_cast<std::size_t>(n - 1)]
                       : 0.0;
        },
        converged);
    return {sum, converged, asked};
}

// A NaN result has to be matched by a NaN, whatever its bits. Other values are compared by their
// bits, since == would take -0.0 and 0.0 as equal.
void expectSameOutcome(const std::vector<double>& terms, int nmax, const std::string& name) {
    const Outcome plain = plainSum(terms, nmax);
    const Outcome scaled = scaledSum(terms, nmax);
    SCOPED_TRACE(name);
    if (std::isnan(plain.sum)) {
        EXPECT_TRUE(std::isnan(scaled.sum));
    } else {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(scaled.sum), std::bit_cast<std::uint64_t>(plain.sum))
            << scaled.sum << " against " << plain.sum;
    }
    EXPECT_EQ(scaled.converged, plain.converged);
    EXPECT_EQ(scaled.termsAsked, plain.termsAsked);
}

// Terms of a bounded-depth series as the solver forms them: exp(-b) times
// shape, coefficient and source integral.
std::vector<double> depthSeries(double z, double tau, int nmax) {
    std::vector<double> terms;
    const double H = 10.0;
    const double Dz = 0.0167;
    for (int n = 1; n <= nmax; ++n) {
        const double beta = n * 3.14159265358979 / H;
        const double b = series_terms::zExponent(beta, Dz, tau);
        // A term past the exponent limit is stored as an exact 0, so long times give a tail of
        // zeros. The last factor, sin(2*beta)/beta, is the integral of cos(beta*z) over a source
        // from 0 to 2.
        terms.push_back(b > series_terms::exponentLimit
                            ? 0.0
                            : series_terms::eigenTerm(std::exp(-b), std::cos(beta * z), 2.0 / H,
                                                      std::sin(beta * 2.0) / beta));
    }
    return terms;
}

// Takes its own copy, so the caller's series is untouched. The factors passed are powers of two:
// they shift the exponent and keep the digits unless a term becomes subnormal or overflows.
std::vector<double> scaled(std::vector<double> terms, double factor) {
    for (double& t : terms) {
        t *= factor;
    }
    return terms;
}

TEST(ScaledEulerSum, SameSumsAsEulerSum) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tiny = std::numeric_limits<double>::denorm_min();
    std::vector<double> alternating;
    std::vector<double> slow;
    for (int n = 1; n <= 400; ++n) {
        alternating.push_back((n % 2 == 0 ? -1.0 : 1.0) / n);
        slow.push_back(1.0 / (static_cast<double>(n) * n));
    }
    const std::vector<double> shortTimes = depthSeries(2.5, 0.17, 1000);
    const std::vector<double> longTimes = depthSeries(0.5, 495.0, 1000);
    std::vector<double> leavesTheRange = shortTimes;
    leavesTheRange[40] = 1e-250; // below 2^-800 part way through
    std::vector<double> growsOutOfRange = alternating;
    // Term 8, -1/8 before, becomes about 2^963.
    growsOutOfRange[7] = 1e290;
    struct Case {
        std::string name;
        std::vector<double> terms;
        int nmax;
    };
    // Lists shorter than nmax are padded with zeros by the two runners, so {0.75} with nmax 1 is
    // one bare term, while the three zeros with nmax 50 go on as zeros.
    const Case cases[] = {
        {"alternating harmonic", alternating, 400},
        {"slowly converging, stopped by NMAX", slow, 30},
        {"one term", {0.75}, 1},
        {"zeros", {0.0, 0.0, 0.0}, 50},
        {"negative zeros", {-0.0, -0.0, 0.0, -0.0}, 50},
        {"depth series at a short time", shortTimes, 1000},
        {"depth series at a long time", longTimes, 1000},
        {"depth series near the upper end of the range", scaled(shortTimes, 0x1p890), 1000},
        {"depth series near the lower end of the range", scaled(shortTimes, 0x1p-780), 1000},
        {"depth series far below the range", scaled(shortTimes, 0x1p-1000), 1000},
        {"depth series far above the range", scaled(shortTimes, 0x1p1000), 1000},
        {"a term leaves the range part way", leavesTheRange, 1000},
        {"a term grows out of the range part way", growsOutOfRange, 400},
        {"subnormal terms", {tiny, -3 * tiny, 5 * tiny, tiny, 0.0, 2 * tiny}, 50},
        {"first term out of range", {1e300, -0.5, 0.25, -0.125}, 50},
        {"infinite term", {1.0, -0.5, inf, 0.25}, 50},
        {"NaN term", {1.0, nan, 0.25}, 50},
    };
    for (const Case& c : cases) {
        expectSameOutcome(c.terms, c.nmax, c.name);
    }
}

TEST(ScaledEulerSum, SameSumsOnGeneratedSeries) {
    // Oscillating, decaying series with growing and shrinking tables; a small
    // linear congruential generator keeps them the same from run to run.
    std::uint64_t state = 12345;
    auto next = [&] {
        // Unsigned overflow wraps, so this is arithmetic modulo 2^64.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Dropping 11 bits leaves 53, the precision of a double, so the conversion is exact and
        // the result lies in [0, 1).
        return static_cast<double>(state >> 11) * 0x1p-53;
    };
    for (int s = 0; s < 300; ++s) {
        // Each draw advances the shared state, so adding or reordering draws changes the later
        // series. Rates run from 0.001 to 0.301 and sizes from 1e-20 to 1e20.
        const double rate = 0.001 + 0.3 * next();
        const double frequency = 3.0 * next();
        const double size = std::pow(10.0, 40.0 * next() - 20.0);
        std::vector<double> terms;
        for (int n = 1; n <= 300; ++n) {
            terms.push_back(size * std::exp(-rate * n) * std::cos(frequency * n) *
                            (1.0 + 0.1 * next()));
        }
        expectSameOutcome(terms, 300, "generated series " + std::to_string(s));
    }
}

TEST(ZShapeFast, SameBitsAsTheShapeWithItsSine) {
    for (double h : {0.0, 0.02, 1.5}) {
        for (double z : {0.0, 0.5, 2.25, 9.99}) {
            // Steps of 7 from 1 end exactly on 400, which makes 58 values of n for each h and z.
            for (int n = 1; n <= 400; n += 7) {
                const double beta = n * 0.314159;
                // Bits are compared so that a zero of the wrong sign fails too.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(series_terms::zShapeFast(beta, h, z)),
                          std::bit_cast<std::uint64_t>(series_terms::zShape(beta, h, z)))
                    << "h " << h << " z " << z << " n " << n;
            }
        }
    }
}

} // namespace
} // namespace velmor
