/*
 * Checks the point integral over the release time and its integrand against closed forms, products
 * of the direction factors and, without tolerance, pointIntegralDirect. Most tests start from
 * boxSource() and override the source, the bounds and the release. Where a width or depth is
 * bounded, the finished parameters go to boundedEigenData, so fields must be set before that call.
 * Quadrature nodes come from GLNODES, and series that do not converge report through a
 * SeriesWarnings list the caller owns.
 */
#include "solver/numerics/direction_factors.h"
#include "solver/numerics/time_integration.h"

#include "aquifer_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmor {
namespace {

constexpr double pi = 3.14159265358979;

// A source box 0..10 x 0..4 x 0..2 on an unbounded aquifer.
TransportParams boxSource() {
    TransportParams p;
    p.x1 = 0.0;
    p.x2 = 10.0;
    p.y1 = 0.0;
    p.y2 = 4.0;
    p.z1 = 0.0;
    p.z2 = 2.0;
    p.u = 0.4;
    p.Dx = 0.3;
    p.Dy = 0.05;
    p.Dz = 0.01;
    p.dt = 5.0;
    p.td = 40.0;
    return p;
}

struct GaussRule {
    std::vector<double> xi;
    std::vector<double> w;
    explicit GaussRule(int n) { GLNODES(-1.0, 1.0, n, xi, w); }
};

TEST(PointInt, InstantaneousPointSourceIsTheGaussianAtItsElapsedTime) {
    // A point source at (5, 1, 0.5) below a reflecting surface; at the first
    // time step the factors are taken a hundredth of a step after the release.
    TransportParams p = boxSource();
    // 0 selects the instantaneous release and 1 the continuous one; the instantaneous result
    // carries the factor dt/2 that is undone below.
    p.INSTANT = 0;
    p.lambda = 0.02;
    // Equal ends make the source a point along that axis, and x0 then carries its coordinate, so
    // the three are changed together.
    p.x1 = p.x2 = p.x0 = 5.0;
    p.y1 = p.y2 = p.y0 = 1.0;
    p.z1 = p.z2 = p.z0 = 0.5;
    const GaussRule g(8);
    const std::vector<double> q{3.0, 1.0};
    auto gaussian = [](double d, double D, double tau) {
        return std::exp(-d * d / (4.0 * D * tau)) / std::sqrt(4.0 * pi * D * tau);
    };
    struct Case {
        int j;
        ObservationPoint pt;
    };
    // At j = 4 the time is 3*5 = 15 and the centre has moved from 5 to 5 + 0.4*15 = 11, the x of
    // the third case. At j = 1 the time is 0, so tau is 0.01*5 = 0.05.
    const Case cases[] = {
        {1, {5.0, 1.0, 0.5}},   // at the source itself
        {1, {5.1, 1.05, 0.45}}, // beside it
        {4, {11.0, 1.0, 0.5}},  // on the source's y and z, at the advected centre
        {4, {9.0, 1.3, 0.2}},
    };
    for (const Case& c : cases) {
        const double t = (c.j - 1) * p.dt;
        const double tau = c.j == 1 ? 0.01 * p.dt : t;
        // The second z Gaussian is the mirror image of the source at -0.5, which makes the surface
        // at z = 0 reflecting.
        const double expected =
            3.0 * std::exp(-p.lambda * tau) * gaussian(c.pt.x - 5.0 - p.u * tau, p.Dx, tau) *
            gaussian(c.pt.y - 1.0, p.Dy, tau) *
            (gaussian(c.pt.z - 0.5, p.Dz, tau) + gaussian(c.pt.z + 0.5, p.Dz, tau));
        SeriesWarnings warnings;
        const double I = POINTINT(c.pt, t, c.j, p, EigenData{}, g.xi, g.w, q, warnings);
        // With dt = 5 the integral is 2.5 times the Green's function; the product with 2/dt
        // removes that factor.
        EXPECT_NEAR(I * 2.0 / p.dt, expected, 1e-12 * expected) << "j " << c.j << " x " << c.pt.x;
    }
}

TEST(PointInt, ContinuousDeepInsideAWideSourceGrowsWithTheReleaseTime) {
    // Far inside a source much wider than the spread, every factor is exactly
    // 1 (ERF16 is 1 beyond 3): the point sees the released amount itself.
    TransportParams p = boxSource();
    p.INSTANT = 1;
    // The upstream edge stays far away even at tau = 75: the drift is 30, leaving 470 against a
    // spread sqrt(4*0.3*75) of about 9.5, a ratio near 50 where 3 suffices.
    p.x2 = 1000.0;
    p.y1 = -500.0;
    p.y2 = 500.0;
    p.z2 = 200.0;
    const GaussRule g(64);
    const std::vector<double> q{1.0};
    SeriesWarnings warnings;
    const ObservationPoint inside{500.0, 0.0, 100.0};
    for (double t : {5.0, 20.0, 40.0, 75.0}) {
        const double I = POINTINT(inside, t, 0, p, EigenData{}, g.xi, g.w, q, warnings);
        EXPECT_NEAR(I, std::min(t, p.td), 1e-12) << t;
    }
    // With decay: the integral of exp(-lambda*(t - s)) over s in [0, min(t, td)].
    p.lambda = 0.05;
    for (double t : {20.0, 75.0}) {
        const double T = std::min(t, p.td);
        // At t = 20 this is (1 - exp(-1))/0.05, about 12.64; at t = 75 the release has been over
        // for 35, giving (exp(-1.75) - exp(-3.75))/0.05, about 3.01.
        const double exact = (std::exp(-p.lambda * (t - T)) - std::exp(-p.lambda * t)) / p.lambda;
        const double I = POINTINT(inside, t, 0, p, EigenData{}, g.xi, g.w, q, warnings);
        EXPECT_NEAR(I, exact, 1e-12 * exact) << t;
    }
    EXPECT_TRUE(warnings.empty());
}

TEST(PointInt, EmptyReleaseIntervalAtTimeZero) {
    // A point source observed at its own location: its factors have no
    // finite value at tau = 0, and the empty interval gives 0 all the same.
    TransportParams p = boxSource();
    p.INSTANT = 1;
    p.IWIDTH = 1;
    p.W = 20.0;
    p.x1 = p.x2 = p.x0 = 12.0;
    p.y1 = p.y2 = p.y0 = 3.0;
    p.NMAX = 30;
    const EigenData e = boundedEigenData(p, 0.0);
    const GaussRule g(16);
    const std::vector<double> q{1.0};
    SeriesWarnings warnings;
    const ObservationPoint atSource{12.0, 3.0, 1.0};
    // Exact equality also rules out NaN, which compares unequal to 0, so an infinite factor
    // multiplied by a zero interval length would be caught.
    EXPECT_EQ(POINTINT(atSource, 0.0, 1, p, e, g.xi, g.w, q, warnings), 0.0);
    EXPECT_EQ(pointIntegralDirect(atSource, 0.0, 1, p, e, g.xi, g.w, q, warnings), 0.0);
    EXPECT_TRUE(warnings.empty());
}

TEST(PointTerm, ReleaseAfterDischargeTimeAndFactorOrder) {
    TransportParams p = boxSource();
    p.lambda = 0.01;
    const std::vector<double> q{2.0, 9.0};
    SeriesWarnings warnings;
    const ObservationPoint pt{14.0, 6.0, 3.0};
    const double t = 60.0;
    // The first argument is the time since release, so the release moment is t - tau. Here tau =
    // 19 puts it at 41, past td = 40.
    EXPECT_EQ(POINTTERM(t - p.td - 1.0, t, pt, p, EigenData{}, q, warnings), 0.0);
    EXPECT_EQ(POINTTERM(-1.0, t, pt, p, EigenData{}, q, warnings), 0.0); // not yet released
    const double tau = 30.0;
    // The comparison is exact and floating-point products depend on their order, so x factor,
    // rate, z and y must be multiplied in this sequence. No separate decay factor appears although
    // lambda is 0.01: XFACTOR1 has to account for it.
    const double expected = XFACTOR1(pt.x, tau, p) * q[0] * zFactorInfinite(pt.z, tau, p) *
                            yFactorInfinite(pt.y, tau, p);
    EXPECT_EQ(POINTTERM(tau, t, pt, p, EigenData{}, q, warnings), expected);
}

TEST(PointTerm, LateTimesInABoundedDepth) {
    // Once every series term has decayed, a bounded depth holds the depth
    // average 1/H without heat exchange and nothing with it (the heat has
    // left through the surface), at the source's own depth as elsewhere.
    struct Case {
        double he, hPrime, z, Z;
    };
    const Case cases[] = {
        {0.0, 0.0, 1.0, 1.0 / 6.0},
        {0.0, 0.0, 4.0, 1.0 / 6.0},
        {0.2, 0.1, 1.0, 0.0},
        {0.2, 0.1, 4.0, 0.0},
    };
    for (const Case& c : cases) {
        TransportParams p = boxSource();
        p.CASE = c.he == 0.0 ? 2 : 1;
        p.IDEPTH = 1;
        p.H = 6.0;
        p.he = c.he;
        p.hPrime = c.hPrime;
        p.Bi = p.H * p.hPrime;
        p.z1 = p.z2 = p.z0 = 1.0;
        p.Dz = 0.1;
        // Without flow the plume stays near the well during the very long tau chosen below, and
        // the x factor does not vanish.
        p.u = 0.0;
        p.NMAX = 200;
        const EigenData e = boundedEigenData(p, 0.0);
        // This makes betaZ[0]^2*Dz*tau equal 100.5, so the first term is down to exp(-100.5),
        // about 2e-44.
        const double tau = 100.5 / (e.betaZ[0] * e.betaZ[0] * p.Dz);
        const ObservationPoint pt{14.0, 6.0, c.z};
        const std::vector<double> q{1.0};
        SeriesWarnings warnings;
        const double expected = XFACTOR1(pt.x, tau, p) * q[0] * c.Z * yFactorInfinite(pt.y, tau, p);
        // Passing tau as t puts the release at time 0. Where the expected value is 0, agreement
        // within 4 ulps leaves no room for a term of 1e-44: it has to be dropped altogether.
        EXPECT_DOUBLE_EQ(POINTTERM(tau, tau, pt, p, e, q, warnings), expected)
            << "he " << c.he << " z " << c.z;
        EXPECT_TRUE(warnings.empty());
    }
}

TEST(PointInt, ContinuousAcrossAPointSourceCoordinateAndABandEdge) {
    // The value on a point source's coordinate or a source's edge and 1e-6
    // beside it agree: no factor changes its rule there.
    struct Case {
        // The rows below fill these fields by position, so adding or moving one shifts the values
        // after it. The last field names the axis on which the second point is moved.
        const char* name;
        int CASE, IWIDTH, IDEPTH, NMAX, INSTANT;
        double W, H, y1, y2, z1, z2, he, hPrime;
        double x1, x2;
        ObservationPoint pt;
        char shifted;
    };
    const Case cases[] = {
        {"point source, on its y", 2, 0, 0, 0, 1, 0, 0, 10, 10, 1, 1, 0, 0, 0, 0, {15, 10, 1}, 'y'},
        {"point source, on its z", 2, 0, 0, 0, 1, 0, 0, 10, 10, 1, 1, 0, 0, 0, 0, {15, 10, 1}, 'z'},
        {"point source, on its x", 2, 0, 0, 0, 1, 0, 0, 10, 10, 1, 1, 0, 0, 0, 0, {0, 12, 1}, 'x'},
        {"box, y edge", 2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 2, 0, 0, 0, 10, {15, 4, 1}, 'y'},
        {"box, x edge", 2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 2, 0, 0, 0, 10, {10, 2, 1}, 'x'},
        {"bounded box, z edge", 2, 1, 1, 300, 1, 30, 6, 0, 4, 0, 2, 0, 0, 0, 10, {15, 2, 2}, 'z'},
        {"bounded width, on the y of a point source",
         2,
         1,
         0,
         300,
         1,
         30,
         0,
         10,
         10,
         1,
         1,
         0,
         0,
         0,
         0,
         {15, 10, 1},
         'y'},
        {"thermal depth, instantaneous, on the z of a point source",
         1,
         0,
         1,
         300,
         0,
         0,
         6,
         10,
         10,
         1,
         1,
         0.2,
         0.1,
         0,
         0,
         {15, 11, 1},
         'z'},
    };
    const GaussRule g(64);
    const std::vector<double> q{1.0};
    for (const Case& c : cases) {
        TransportParams p = boxSource();
        setAquiferAndSource(p, c);
        p.INSTANT = c.INSTANT;
        p.x1 = c.x1;
        p.x2 = c.x2;
        p.x0 = c.x1 == c.x2 ? c.x1 : 0.0;
        const EigenData e = boundedEigenData(p, 0.0);
        ObservationPoint beside = c.pt;
        (c.shifted == 'x' ? beside.x : c.shifted == 'y' ? beside.y : beside.z) += 1e-6;
        const double t = 30.0;
        const int j = 7;
        SeriesWarnings warnings;
        const double on = POINTINT(c.pt, t, j, p, e, g.xi, g.w, q, warnings);
        const double off = POINTINT(beside, t, j, p, e, g.xi, g.w, q, warnings);
        // Without this check two zeros would satisfy the relative comparison, whose tolerance is 0
        // when on is 0.
        EXPECT_GT(on, 1e-6) << c.name;
        EXPECT_NEAR(off, on, 1e-4 * on) << c.name;
    }
}

TEST(PointInt, ContinuousPointSourceMatchesTheClosedForm) {
    // A constant release at the origin of an unbounded aquifer below a
    // reflecting surface. With a = (x^2/Dx + y^2/Dy + z^2/Dz)/4 and
    // b = u^2/(4*Dx) the Green's function is
    //   G = 2*exp(x*u/(2*Dx))/((4*pi)^(3/2)*sqrt(Dx*Dy*Dz)) * tau^(-3/2)*exp(-a/tau - b*tau)
    // and its integral over tau in [0, t] is that prefactor times
    //   sqrt(pi)/(2*sqrt(a)) * (exp(-2*sqrt(a*b))*erfc(sqrt(a/t) - sqrt(b*t))
    //                         + exp(2*sqrt(a*b))*erfc(sqrt(a/t) + sqrt(b*t))).
    TransportParams p;
    p.INSTANT = 1;
    p.u = 0.3;
    p.Dx = 1.0;
    p.Dy = 0.1;
    p.Dz = 0.01;
    p.dt = 10.0;
    p.td = 1000.0;
    const double t = 100.0;
    const GaussRule g(64);
    const std::vector<double> q{1.0};
    const ObservationPoint wells[] = {{20.0, 0.0, 0.0}, {15.0, 1.5, 0.5}, {25.0, -2.0, 1.0}};
    for (const ObservationPoint& w : wells) {
        // Each well has x > 0, so a is positive; a = 0 would divide by zero below. For the first
        // well a = 400/4 = 100, b = 0.0225 and r = 1.5, so the erfc arguments are 1 - 1.5 = -0.5
        // and 1 + 1.5 = 2.5.
        const double a = (w.x * w.x / p.Dx + w.y * w.y / p.Dy + w.z * w.z / p.Dz) / 4.0;
        const double b = p.u * p.u / (4.0 * p.Dx);
        // The leading 2 is the reflecting surface: a source at z = 0 coincides with its mirror
        // image.
        const double prefactor = 2.0 * std::exp(w.x * p.u / (2.0 * p.Dx)) /
                                 (std::pow(4.0 * pi, 1.5) * std::sqrt(p.Dx * p.Dy * p.Dz));
        const double r = std::sqrt(a * b);
        const double exact = prefactor * std::sqrt(pi) / (2.0 * std::sqrt(a)) *
                             (std::exp(-2.0 * r) * std::erfc(std::sqrt(a / t) - std::sqrt(b * t)) +
                              std::exp(2.0 * r) * std::erfc(std::sqrt(a / t) + std::sqrt(b * t)));
        SeriesWarnings warnings;
        const double I = POINTINT(w, t, 11, p, EigenData{}, g.xi, g.w, q, warnings);
        EXPECT_NEAR(I, exact, 1e-4 * exact) << "well at x " << w.x << ", y " << w.y;
    }
}

TEST(PointInt, BoundedWidthAndDepthWarningsInOrder) {
    TransportParams p = boxSource();
    p.INSTANT = 0;
    p.CASE = 2;
    p.IWIDTH = 1;
    p.W = 30.0;
    p.IDEPTH = 1;
    p.H = 5.0;
    p.y1 = p.y2 = p.y0 = 10.0;
    p.z1 = p.z2 = p.z0 = 1.0;
    p.NMAX = 1; // neither series can converge
    const EigenData e = boundedEigenData(p, 0.0);
    const GaussRule g(4);
    const std::vector<double> q{1.0};
    SeriesWarnings warnings;
    // An instantaneous release is evaluated at a single elapsed time, so each bounded axis warns
    // once, width before depth. The returned value is not needed.
    POINTINT({20.0, 12.0, 2.0}, 50.0, 11, p, e, g.xi, g.w, q, warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].axis, 'Y');
    EXPECT_EQ(warnings[0].coordinate, 12.0);
    EXPECT_EQ(warnings[0].time, 50.0);
    EXPECT_EQ(warnings[1].axis, 'Z');
    EXPECT_EQ(warnings[1].coordinate, 2.0);
}

TEST(PointInt, BatchedSeriesAreBitIdenticalToTheDirectSum) {
    struct Case {
        const char* name;
        int CASE, IWIDTH, IDEPTH, NMAX, INSTANT;
        double W, H, y1, y2, z1, z2, he, hPrime, t;
    };
    // Times are to be read against td = 300 below: 400 is past the end of the release, the others
    // within it. NMAX 6 and 0 starve the series so that the warnings are compared too.
    const Case cases[] = {
        {"bounded both, point", 2, 1, 1, 1000, 1, 100.0, 10.0, 50.0, 50.0, 1.0, 1.0, 0.0, 0.0,
         60.0},
        {"bounded both, extended", 2, 1, 1, 1000, 1, 100.0, 10.0, 40.0, 60.0, 0.0, 2.0, 0.0, 0.0,
         200.0},
        {"thermal", 1, 1, 1, 300, 1, 100.0, 10.0, 40.0, 60.0, 0.0, 2.0, 0.3, 0.15, 80.0},
        {"after discharge", 2, 1, 1, 500, 1, 100.0, 10.0, 40.0, 60.0, 0.0, 2.0, 0.0, 0.0, 400.0},
        {"too few terms", 2, 1, 1, 6, 1, 100.0, 10.0, 50.0, 50.0, 1.0, 1.0, 0.0, 0.0, 30.0},
        {"no terms", 2, 1, 1, 0, 1, 100.0, 10.0, 50.0, 50.0, 1.0, 1.0, 0.0, 0.0, 30.0},
        // A wide aquifer at short times: the early quadrature times use images.
        {"images and eigenfunctions", 2, 1, 0, 400, 1, 40.0, 0.0, 15.0, 25.0, 0.0, 0.0, 0.0, 0.0,
         2.0},
        {"unbounded", 2, 0, 0, 100, 1, 0.0, 0.0, 40.0, 60.0, 0.0, 2.0, 0.0, 0.0, 50.0},
        {"instantaneous", 2, 1, 1, 300, 0, 100.0, 10.0, 50.0, 50.0, 1.0, 1.0, 0.0, 0.0, 50.0},
    };
    std::vector<double> xi;
    std::vector<double> w;
    GLNODES(-1.0, 1.0, 64, xi, w);
    const std::vector<double> q{1.7, 1.0};
    const ObservationPoint points[] = {{25.0, 52.0, 1.5}, {8.0, 50.0, 1.0}, {3.0, 19.0, 0.0}};
    for (const auto& c : cases) {
        TransportParams p = boxSource();
        setAquiferAndSource(p, c);
        p.INSTANT = c.INSTANT;
        p.lambda = 0.002;
        p.td = 300.0;
        const EigenData e = boundedEigenData(p, 0.0);
        for (const auto& pt : points) {
            SeriesWarnings wd;
            SeriesWarnings wf;
            // t = 60 gives j = 13, the step with (13 - 1)*5 = 60; t = 2 is shorter than a step and
            // gives j = 1.
            const int j = static_cast<int>(c.t / p.dt) + 1;
            const double direct = pointIntegralDirect(pt, c.t, j, p, e, xi, w, q, wd);
            const double fast = POINTINT(pt, c.t, j, p, e, xi, w, q, wf);
            // No tolerance: the batched path has to round as the direct sum does, so a reordered
            // product or sum in either one can fail here.
            EXPECT_EQ(fast, direct) << c.name << " at x " << pt.x;
            ASSERT_EQ(wf.size(), wd.size()) << c.name << " at x " << pt.x;
            for (std::size_t i = 0; i < wd.size(); ++i) {
                EXPECT_EQ(wf[i].axis, wd[i].axis) << c.name << " warning " << i;
                EXPECT_EQ(wf[i].coordinate, wd[i].coordinate) << c.name << " warning " << i;
                EXPECT_EQ(wf[i].time, wd[i].time) << c.name << " warning " << i;
            }
            // Ensures that the comparison above has entries to look at in the starved cases.
            if (c.NMAX < 7) {
                EXPECT_FALSE(wd.empty()) << c.name;
            }
        }
    }
}

} // namespace
} // namespace velmor
