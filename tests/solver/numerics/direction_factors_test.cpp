/*
 * Checks the factors whose product over x, y and z forms the transport solution: the initial
 * values, the unbounded forms, and the bounded forms that add a constant eigenfunction to a
 * series. A source with equal start and end coordinates is a point at x0, y0 or z0; otherwise it
 * is an extent with its own formula. The bounded tests build their eigen data once from the
 * parameters and pass them to yFactor or zFactor together with a list that collects convergence
 * warnings. Many comparisons are exact, so constants and the order of operations matter.
 */
#include "solver/numerics/direction_factors.h"
#include "solver/numerics/erf16.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmor {
namespace {

// Kept to these fifteen digits: the exact comparisons below would fail in the last bits if the
// tested code divided by a differently rounded pi.
constexpr double pi = 3.14159265358979;

TransportParams pointSourceAt(double x0, double y0, double z0) {
    TransportParams p;
    p.x1 = p.x2 = p.x0 = x0;
    p.y1 = p.y2 = p.y0 = y0;
    p.z1 = p.z2 = p.z0 = z0;
    return p;
}

// A point source matches its own coordinate exactly, so the next representable double already
// gives 0. An extended source includes both of its ends.
TEST(InitialValues, SpikeAndBox) {
    TransportParams p = pointSourceAt(2.0, 0.0, 1.0);
    EXPECT_EQ(X0(2.0, p), 1.0);
    EXPECT_EQ(X0(std::nextafter(2.0, 3.0), p), 0.0);
    EXPECT_EQ(Y0(0.0, p), 1.0);
    EXPECT_EQ(Z0(0.0, p), 0.0);
    p.x1 = -1.0;
    p.x2 = 4.0;
    p.x0 = 0.0;
    EXPECT_EQ(X0(-1.0, p), 1.0);
    EXPECT_EQ(X0(4.0, p), 1.0);
    EXPECT_EQ(X0(4.5, p), 0.0);
    EXPECT_EQ(X0(0.0, p), 1.0);
}

TEST(XFactor, PointAndExtendedSources) {
    // Expected values from tests/solver/numerics/reference_values.py.
    struct Case {
        double x, tau, x0, x1, x2, u, Dx, expected;
    };
    // In the third row the source 0..10 has drifted by u*tau = 15 and the width is sqrt(4*3*10) =
    // 10.95, so the value is (erf(25/10.95) - erf(15/10.95))/2 = 0.0258.
    const Case cases[] = {
        {12.0, 3.0, 0.0, 0.0, 0.0, 2.5, 1.7, 0.046292308621598686},
        {5.0, 0.5, 1.0, 1.0, 1.0, 0.3, 0.2, 7.195652353971203e-17},
        {40.0, 10.0, 0.0, 0.0, 10.0, 1.5, 3.0, 0.025779461492605016},
        {-2.0, 1.0, 0.0, 0.0, 10.0, 1.5, 3.0, 0.07652082177347908},
    };
    for (const auto& c : cases) {
        TransportParams p;
        p.x0 = c.x0;
        p.x1 = c.x1;
        p.x2 = c.x2;
        p.u = c.u;
        p.Dx = c.Dx;
        EXPECT_EQ(xFactor(c.x, c.tau, p), c.expected) << "x = " << c.x;
    }
}

TEST(XFactor, ExponentBeyond150IsZero) {
    TransportParams p = pointSourceAt(0.0, 0.0, 0.0);
    p.Dx = 1.0;
    p.u = 0.0;
    // a = x^2/(4*Dx*tau): 150 exactly at x = sqrt(600).
    EXPECT_GT(xFactor(std::sqrt(600.0) - 1e-9, 1.0, p), 0.0);
    // The step of 1e-9 in x moves a by about 1.2e-8, far more than rounding can, so the two checks
    // fall clearly on either side of the limit.
    EXPECT_EQ(xFactor(std::sqrt(600.0) + 1e-9, 1.0, p), 0.0);
}

TEST(YFactorInfinite, PointSourceOnItsOwnRow) {
    TransportParams p = pointSourceAt(0.0, 0.0, 0.0);
    p.Dy = 0.37;
    for (double tau : {0.5, 10.0, 2000.0}) {
        EXPECT_EQ(yFactorInfinite(0.0, tau, p), 1.0 / std::sqrt(4.0 * pi * p.Dy * tau));
    }
}

TEST(YFactorInfinite, TableAndFarField) {
    struct Case {
        double y, tau, y0, y1, y2, Dy, expected;
    };
    // In the second row a = 29^2/3.2 = 263 is replaced by 170, which leaves a tiny positive value
    // where xFactor would return 0.
    const Case cases[] = {
        {3.0, 2.0, 1.0, 1.0, 1.0, 0.4, 0.09036119633409068},
        // Beyond the exponent limit 100 the factor is exp(-170)/sqrt(...), not 0.
        {30.0, 2.0, 1.0, 1.0, 1.0, 0.4, 4.664317991528608e-75},
        {7.0, 5.0, 0.0, -5.0, 5.0, 0.8, 0.23973902426038562},
    };
    for (const auto& c : cases) {
        TransportParams p;
        p.y0 = c.y0;
        p.y1 = c.y1;
        p.y2 = c.y2;
        p.Dy = c.Dy;
        EXPECT_EQ(yFactorInfinite(c.y, c.tau, p), c.expected) << "y = " << c.y;
    }
    // A wide line source: 1 in its middle, 0 far outside.
    TransportParams p;
    p.y1 = -500.0;
    p.y2 = 500.0;
    p.Dy = 0.1;
    EXPECT_EQ(yFactorInfinite(0.0, 1.0, p), 1.0);
    // Both error functions have reached 1 here, since their arguments are 300 and more over a
    // width of 0.63, so their difference is exactly 0.
    EXPECT_EQ(yFactorInfinite(800.0, 1.0, p), 0.0);
}

TEST(ZFactorInfinite, TableWithHeatExchange) {
    struct Case {
        double z, tau, z0, z1, z2, Dz, h, expected;
    };
    // The last row has h' = 0 and therefore no exchange term: the strip gives 0.481 and its mirror
    // image above the surface 0.233, together 0.714.
    const Case cases[] = {
        {1.5, 4.0, 0.5, 0.5, 0.5, 0.05, 0.3, 0.1845260101827776},
        {0.0, 4.0, 0.0, 0.0, 0.0, 0.05, 2.0, 0.34507514656629856},
        {2.0, 3.0, 0.0, 0.0, 1.0, 0.1, 0.7, 0.09695783020166737},
        {0.5, 3.0, 0.0, 0.0, 1.0, 0.1, 0.0, 0.7142935618273881},
    };
    for (const auto& c : cases) {
        TransportParams p;
        p.z0 = c.z0;
        p.z1 = c.z1;
        p.z2 = c.z2;
        p.Dz = c.Dz;
        p.hPrime = c.h;
        EXPECT_EQ(zFactorInfinite(c.z, c.tau, p), c.expected) << "z = " << c.z;
    }
}

// A source at z = 0 coincides with its mirror image, hence the factor 2. The strip is compared
// through ERF16 rather than std::erf, so that the approximation error of the error function does
// not use up the tolerance of 1e-15.
TEST(ZFactorInfinite, ReflectingSurfaceDoublesTheSurfaceSource) {
    TransportParams p = pointSourceAt(0.0, 0.0, 0.0);
    p.Dz = 0.02;
    for (double z : {0.0, 0.3, 1.1}) {
        const double tau = 7.0;
        const double reflected =
            2.0 * std::exp(-z * z / (4.0 * p.Dz * tau)) / std::sqrt(4.0 * pi * p.Dz * tau);
        EXPECT_NEAR(zFactorInfinite(z, tau, p), reflected, 4e-16 * reflected) << z;
    }
    // Without reflection the strip reduces to the reflected strip formula.
    p.z1 = 0.5;
    p.z2 = 1.5;
    p.z0 = 0.0;
    const double tau = 3.0;
    const double s = std::sqrt(4.0 * p.Dz * tau);
    const double z = 1.0;
    const double strip = 0.5 * (ERF16((z - 0.5) / s) - ERF16((z - 1.5) / s)) +
                         0.5 * (ERF16((1.5 + z) / s) - ERF16((z + 0.5) / s));
    EXPECT_NEAR(zFactorInfinite(z, tau, p), strip, 1e-15);
}

TEST(ZFactorInfinite, HeatExchangeDrainsTheSurface) {
    // Heat lost through the surface lowers the factor there, the more the
    // larger h'; far below the surface the source is unaffected.
    TransportParams p = pointSourceAt(0.0, 0.0, 1.0);
    p.Dz = 0.05;
    const double tau = 2.0;
    const double reflecting = zFactorInfinite(0.0, tau, p);
    p.hPrime = 0.5;
    const double weak = zFactorInfinite(0.0, tau, p);
    p.hPrime = 2.0;
    const double strong = zFactorInfinite(0.0, tau, p);
    EXPECT_LT(weak, reflecting);
    EXPECT_LT(strong, weak);
    EXPECT_GT(strong, 0.0);
    p.z1 = p.z2 = p.z0 = 30.0;
    // At this depth the mirror image is 60 away and its exponent is 3600/0.4 = 9000, so it
    // underflows to 0. The direct term remains alone although h' is still 2.
    EXPECT_EQ(zFactorInfinite(30.0, tau, p), 1.0 / std::sqrt(pi * (4.0 * p.Dz * tau)));
}

TEST(YFactorFinite, WholeWidthSourceIsOneWhateverTheSeries) {
    TransportParams p;
    p.IWIDTH = 1;
    p.W = 30.0;
    p.y1 = 0.0;
    p.y2 = 30.0;
    p.Dy = 0.5;
    // The result must come from the geometry, not from the sum. The warnings are left unchecked
    // for that reason.
    p.NMAX = 3; // far too few terms: the series does not converge
    const EigenData e = boundedEigenData(p, 0.0);
    SeriesWarnings warnings;
    for (double y : {0.0, 4.0, 29.0}) {
        for (double tau : {0.2, 5.0, 300.0}) {
            EXPECT_EQ(yFactor(y, tau, p, e, warnings), 1.0);
        }
    }
}

TEST(YFactorFinite, ConstantTermClampAndAgreementWithImages) {
    TransportParams p;
    p.IWIDTH = 1;
    p.W = 20.0;
    p.y1 = p.y2 = p.y0 = 6.0;
    p.Dy = 0.3;
    p.NMAX = 400;
    const EigenData e = boundedEigenData(p, 0.0);
    SeriesWarnings warnings;
    // The eigenfunction series equals the sum of the source's images in the
    // two walls (independent check of eigenvalues, coefficients and series).
    for (double y : {0.0, 6.0, 13.5}) {
        const double tau = 40.0;
        double images = 0.0;
        for (int n = -20; n <= 20; ++n) {
            // Reflection in the walls at 0 and 20 repeats with period 40: n = 0 gives 6 and -6,
            // and n = 1 gives 46 and 34, the latter being 6 mirrored in the far wall. With
            // 4*Dy*tau = 48, images beyond n = 20 add nothing noticeable.
            for (double src : {6.0 + 2.0 * n * 20.0, -6.0 + 2.0 * n * 20.0}) {
                images += std::exp(-(y - src) * (y - src) / (4.0 * p.Dy * tau)) /
                          std::sqrt(4.0 * pi * p.Dy * tau);
            }
        }
        EXPECT_NEAR(yFactor(y, tau, p, e, warnings), images, 2e-6 * images) << y;
    }
    EXPECT_TRUE(warnings.empty());
    // Late times: only the constant eigenfunction 1/W is left.
    EXPECT_EQ(yFactor(3.0, 1.0e6, p, e, warnings), 1.0 / 20.0);
}

TEST(ZFactorFinite, ConstantTermOnlyWithoutHeatExchange) {
    TransportParams p;
    p.CASE = 2;
    p.IDEPTH = 1;
    p.H = 10.0;
    p.z1 = p.z2 = p.z0 = 4.0;
    p.Dz = 0.01;
    p.NMAX = 50;
    const EigenData e = boundedEigenData(p, 0.0);
    SeriesWarnings warnings;
    // beta_z(1)^2*Dz*tau > 100 makes every term exactly 0.
    const double late = 100.5 / (e.betaZ[0] * e.betaZ[0] * p.Dz);
    EXPECT_EQ(zFactor(7.0, late, p, e, warnings), 1.0 / 10.0);
    // The eigen data are not rebuilt. The series is 0 either way, so the change from 0.1 to 0
    // shows the constant term alone.
    p.he = 0.3; // heat exchange: no constant eigenfunction
    EXPECT_EQ(zFactor(7.0, late, p, e, warnings), 0.0);
    EXPECT_TRUE(warnings.empty());
    // A source through the whole depth is 1 whatever the series gives.
    p.he = 0.0;
    // The eigen data still belong to the point source at 4, and at tau = 0.5 the terms have not
    // decayed, so a result of exactly 1 cannot come from the series.
    p.z1 = 0.0;
    p.z2 = 10.0;
    EXPECT_EQ(zFactor(7.0, 0.5, p, e, warnings), 1.0);
}

} // namespace
} // namespace velmor
