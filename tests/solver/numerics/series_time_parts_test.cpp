#include "solver/numerics/series_time_parts.h"

#include "solver/numerics/series_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace velmor {
namespace {

double zLikeExponent(double D, double beta, double tau) {
    return series_terms::zExponent(beta, D, tau);
}

std::vector<double> ascendingRoots(int n, double H) {
    std::vector<double> beta;
    for (int k = 1; k <= n; ++k) {
        beta.push_back(k * 3.14159265358979 / H);
    }
    return beta;
}

// The time parts as forming them all in order would give them: exp(-b), or
// -1 beyond the exponent limit.
double eagerPart(double D, double beta, double tau) {
    const double b = zLikeExponent(D, beta, tau);
    return b > series_terms::exponentLimit ? -1.0 : std::exp(-b);
}

// The first cut term, found term by term.
std::size_t firstCut(const std::vector<double>& beta, double D, double tau) {
    for (std::size_t i = 0; i < beta.size(); ++i) {
        if (zLikeExponent(D, beta[i], tau) > series_terms::exponentLimit) {
            return i;
        }
    }
    return beta.size();
}

TEST(SeriesTimeParts, LiveTermsEndAtTheFirstCutOneAndSettleWhereNmaxLeavesRoom) {
    const std::vector<double> beta = ascendingRoots(200, 10.0);
    const double D = 0.02;
    // From a time whose terms are cut almost at once to one that cuts none.
    const std::vector<double> taus = {5000.0, 40.0, 2.0, 0.3, 1.0e-3};
    const SeriesTimeParts parts(200, beta, D, zLikeExponent, taus);
    ASSERT_EQ(parts.times(), taus.size());
    for (std::size_t k = 0; k < taus.size(); ++k) {
        SCOPED_TRACE(taus[k]);
        const std::size_t cut = firstCut(beta, D, taus[k]);
        EXPECT_EQ(parts.live(k), cut);
        // Terms are 0 from term cut + 1 (counting from 1): settled by term cut + 20.
        EXPECT_EQ(parts.settles(k), cut < beta.size() && cut + 20 <= beta.size());
    }
    EXPECT_TRUE(parts.settles(0));
    EXPECT_FALSE(parts.settles(4));
}

TEST(SeriesTimeParts, PartsFormedOnDemandAreTheEagerOnesBitForBit) {
    const std::vector<double> beta = ascendingRoots(400, 6.0);
    const double D = 0.01;
    const std::vector<double> taus = {0.05, 0.5, 7.0};
    const SeriesTimeParts parts(400, beta, D, zLikeExponent, taus);
    // Asked for a few, then more, from two threads at once.
    auto check = [&](std::size_t k) {
        for (std::size_t needed : {std::size_t{1}, std::size_t{3}, parts.live(k)}) {
            const std::span<const double> got = parts.decays(k, needed);
            ASSERT_GE(got.size(), needed);
            ASSERT_LE(got.size(), parts.live(k));
            for (std::size_t i = 0; i < got.size(); ++i) {
                const double want = eagerPart(D, beta[i], taus[k]);
                EXPECT_EQ(std::memcmp(&got[i], &want, sizeof want), 0) << "term " << i;
            }
        }
    };
    std::thread other([&] {
        for (std::size_t k = 0; k < taus.size(); ++k) {
            check(k);
        }
    });
    for (std::size_t k = taus.size(); k-- > 0;) {
        check(k);
    }
    other.join();
}

TEST(SeriesTimeParts, TermsThatDoNotGrowAreCutOneByOne) {
    // Eigenvalues out of order: no term after a cut one may be taken as cut.
    const std::vector<double> beta = {1.0, 30.0, 2.0, 40.0, 3.0};
    const SeriesTimeParts parts(5, beta, 1.0, zLikeExponent, {0.5});
    EXPECT_EQ(parts.live(0), 5u);
    EXPECT_FALSE(parts.settles(0));
    const std::span<const double> got = parts.decays(0, 5);
    EXPECT_EQ(got[1], -1.0);
    EXPECT_EQ(got[2], std::exp(-zLikeExponent(1.0, 2.0, 0.5)));
    EXPECT_EQ(got[3], -1.0);
    // No times: no series.
    EXPECT_EQ(SeriesTimeParts(5, beta, 1.0, zLikeExponent, {}).terms(), 0);
}

} // namespace
} // namespace velmor
