/*
 * Checks the accelerated sums behind the bounded y and z factors. EulerSum is first fed known
 * series by hand. After that, boundedEigenData turns a TransportParams into eigenvalues,
 * coefficients and source integrals, and SERIESY or SERIESZ sums them, appending to a
 * SeriesWarnings list when the sum has not converged. NMAX must be set before the eigen data are
 * built, because it fixes how many terms they hold.
 */
#include "solver/numerics/direction_factors.h"
#include "solver/numerics/euler_sum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmor {
namespace {

// The constructor takes the first term and add the later ones, giving 1 - 1/2 + 1/3 - ..., which
// tends to ln 2. The loop increments n once more after the converging add, so n ends one past the
// last term used.
TEST(EulerSum, AcceleratesTheAlternatingHarmonicSeries) {
    EulerSum sum(1.0);
    bool converged = false;
    int n = 2;
    for (; n <= 200 && !converged; ++n) {
        converged = sum.add((n % 2 == 0 ? -1.0 : 1.0) / n);
    }
    EXPECT_TRUE(converged);
    EXPECT_LT(n, 60); // far fewer terms than the plain partial sums need
    EXPECT_NEAR(sum.sum(), std::log(2.0), 1e-6);
}

// The constructor's term counts as the first, so n = 5 makes five terms, still too few even though
// the sum has stopped changing.
TEST(EulerSum, AllZeroTermsConvergeWithTheSixthTerm) {
    EulerSum sum(0.0);
    for (int n = 2; n <= 5; ++n) {
        EXPECT_FALSE(sum.add(0.0)) << n;
    }
    EXPECT_TRUE(sum.add(0.0));
    EXPECT_EQ(sum.sum(), 0.0);
}

TransportParams boundedWidthPoint(int nmax) {
    TransportParams p;
    p.IWIDTH = 1;
    p.W = 50.0;
    p.Dy = 0.5;
    p.NMAX = nmax;
    p.y1 = p.y2 = p.y0 = 10.0;
    return p;
}

TEST(SeriesY, ReferenceValuesInBothRegimes) {
    // Expected values from tests/solver/numerics/reference_values.py (W = 50,
    // Dy = 0.5, NMAX = 200): t = 30 uses the eigenfunctions, t = 0.001 the images.
    struct Case {
        double y, t, y0, y1, y2, expected;
    };
    // At t = 30 the sum leaves out the constant term: the point value 0.0482 is the full 0.0682
    // less 1/W = 0.02, and the line value 0.408 is 0.608 less 10/50. The image values are
    // complete: the second row is exp(-0.2)/sqrt(0.002*pi) = 10.33.
    const Case cases[] = {
        {12.0, 30.0, 10.0, 10.0, 10.0, 0.04816197076081707},
        {10.02, 0.001, 10.0, 10.0, 10.0, 10.32883094934566},
        {5.01, 0.001, 10.0, 10.0, 10.0, 0.0},
        {12.0, 30.0, 0.0, 5.0, 15.0, 0.4083924531629264},
        {10.02, 0.001, 0.0, 5.0, 15.0, 1.0},
        {5.01, 0.001, 0.0, 5.0, 15.0, 0.6240852836412247},
    };
    for (const auto& c : cases) {
        TransportParams p = boundedWidthPoint(200);
        p.y0 = c.y0;
        p.y1 = c.y1;
        p.y2 = c.y2;
        const EigenData e = boundedEigenData(p, 0.0);
        SeriesWarnings warnings;
        EXPECT_EQ(SERIESY(c.y, c.t, p, e, warnings), c.expected) << c.y << " " << c.t;
        EXPECT_TRUE(warnings.empty());
    }
}

TEST(SeriesZ, ReferenceValuesWithHeatExchange) {
    // CASE 1, H = 8, h' = 0.25, Dz = 0.02, NMAX = 300 (reference_values.py).
    struct Case {
        double z, t, z0, z1, z2, expected;
    };
    const Case cases[] = {
        {1.0, 50.0, 2.0, 2.0, 2.0, 0.24191018079722587},
        {2.5, 400.0, 2.0, 2.0, 2.0, 0.11092522225130337},
        {1.0, 50.0, 0.0, 1.0, 3.0, 0.4761038361259579},
        {2.5, 400.0, 0.0, 1.0, 3.0, 0.21922764388145846},
    };
    for (const auto& c : cases) {
        TransportParams p;
        p.CASE = 1;
        p.IDEPTH = 1;
        p.H = 8.0;
        p.hPrime = 0.25;
        // Bi must equal H*h', because the roots come from Bi while the source integrals use h'
        // directly.
        p.Bi = 8.0 * 0.25;
        p.Dz = 0.02;
        p.NMAX = 300;
        p.z0 = c.z0;
        p.z1 = c.z1;
        p.z2 = c.z2;
        const EigenData e = boundedEigenData(p, 0.0);
        SeriesWarnings warnings;
        EXPECT_EQ(SERIESZ(c.z, c.t, p, e, warnings), c.expected) << c.z << " " << c.t;
        EXPECT_TRUE(warnings.empty());
    }
}

TEST(SeriesY, OneTermIsHalfTheFirstTermAndWarns) {
    TransportParams p = boundedWidthPoint(1);
    const EigenData e = boundedEigenData(p, 0.0);
    SeriesWarnings warnings;
    const double y = 12.0;
    const double t = 30.0;
    const double b = p.Dy * (e.betaY[0] * e.betaY[0]) * t;
    // The factors are multiplied in an order that lets the comparison below hold to the last bit.
    const double T1 = std::exp(-b) * std::cos(e.betaY[0] * y) * e.cY[0] * e.YS[0];
    EXPECT_EQ(SERIESY(y, t, p, e, warnings), 0.5 * T1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].axis, 'Y');
    EXPECT_EQ(warnings[0].coordinate, y);
    EXPECT_EQ(warnings[0].time, t);
}

TEST(SeriesZ, AllZeroTermsNeedSixTerms) {
    TransportParams p;
    p.CASE = 2;
    p.IDEPTH = 1;
    p.H = 5.0;
    p.Dz = 0.1;
    p.z1 = p.z2 = p.z0 = 1.0;
    const double late = 1.0e5; // beta_z(1)^2*Dz*t far above 100
    // beta_z(1) is pi/5, so the exponent is about 0.395*0.1*1e5 = 3950. Five zero terms are one
    // short of convergence and warn; six are enough.
    for (int nmax : {5, 6, 40}) {
        p.NMAX = nmax;
        const EigenData e = boundedEigenData(p, 0.0);
        SeriesWarnings warnings;
        EXPECT_EQ(SERIESZ(2.0, late, p, e, warnings), 0.0);
        EXPECT_EQ(warnings.size(), nmax < 6 ? 1u : 0u) << nmax;
        if (!warnings.empty()) {
            EXPECT_EQ(warnings[0].axis, 'Z');
            EXPECT_EQ(warnings[0].coordinate, 2.0);
            EXPECT_EQ(warnings[0].time, late);
        }
    }
}

TEST(SeriesY, WarningsKeepTheirOrder) {
    TransportParams p = boundedWidthPoint(2);
    const EigenData e = boundedEigenData(p, 0.0);
    SeriesWarnings warnings;
    SERIESY(1.0, 20.0, p, e, warnings);
    SERIESY(2.0, 30.0, p, e, warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].coordinate, 1.0);
    EXPECT_EQ(warnings[1].coordinate, 2.0);
    EXPECT_EQ(warnings[1].time, 30.0);
}

TEST(SeriesY, NoTermsAtAllIsZeroAndWarns) {
    TransportParams p = boundedWidthPoint(0);
    // Left empty on purpose: with NMAX = 0, reading even the first coefficient would run past the
    // vectors.
    EigenData e;
    SeriesWarnings warnings;
    EXPECT_EQ(SERIESY(12.0, 30.0, p, e, warnings), 0.0);
    EXPECT_EQ(warnings.size(), 1u);
}

} // namespace
} // namespace velmor
