#include "solver/numerics/direction_factors.h"
#include "solver/numerics/time_integration.h"

#include "aquifer_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmor {
namespace {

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

TEST(PointInt, InstantaneousFirstStepInsideTheSource) {
    TransportParams p = boxSource();
    p.INSTANT = 0;
    p.lambda = 0.02;
    const GaussRule g(8);
    const std::vector<double> q{3.0, 1.0};
    SeriesWarnings warnings;
    const double I = POINTINT({5.0, 1.0, 1.0}, 0.0, 1, p, EigenData{}, g.xi, g.w, q, warnings);
    // All three factors are 1 inside the source: G = exp(-0.01*lambda*dt)*q(1).
    EXPECT_NEAR(I * 2.0 / p.dt, std::exp(-0.01 * p.lambda * p.dt) * 3.0, 1e-15);
}

TEST(PointInt, ContinuousInsideTheSourceGrowsWithTheReleaseTime) {
    TransportParams p = boxSource();
    p.INSTANT = 1;
    const GaussRule g(64);
    const std::vector<double> q{1.0};
    SeriesWarnings warnings;
    const ObservationPoint inside{5.0, 1.0, 1.0};
    for (double t : {5.0, 20.0, 40.0, 75.0}) {
        const double I = POINTINT(inside, t, 0, p, EigenData{}, g.xi, g.w, q, warnings);
        EXPECT_NEAR(I, std::min(t, p.td), 1e-12) << t;
    }
    // With decay: the integral of exp(-lambda*(t - s)) over s in [0, min(t, td)].
    p.lambda = 0.05;
    for (double t : {20.0, 75.0}) {
        const double T = std::min(t, p.td);
        const double exact = (std::exp(-p.lambda * (t - T)) - std::exp(-p.lambda * t)) / p.lambda;
        const double I = POINTINT(inside, t, 0, p, EigenData{}, g.xi, g.w, q, warnings);
        EXPECT_NEAR(I, exact, 1e-12 * exact) << t;
    }
    EXPECT_TRUE(warnings.empty());
}

TEST(PointInt, EmptyReleaseIntervalAtTimeZero) {
    TransportParams p = boxSource();
    p.INSTANT = 1;
    p.IWIDTH = 1;
    p.W = 20.0;
    p.y1 = p.y2 = p.y0 = 3.0;
    p.NMAX = 30;
    const EigenData e = boundedEigenData(p, 0.0);
    const GaussRule g(16);
    const std::vector<double> q{1.0};
    SeriesWarnings warnings;
    EXPECT_EQ(POINTINT({12.0, 5.0, 1.0}, 0.0, 1, p, e, g.xi, g.w, q, warnings), 0.0);
    EXPECT_TRUE(warnings.empty());
}

TEST(PointTerm, ReleaseAfterDischargeTimeAndFactorOrder) {
    TransportParams p = boxSource();
    p.lambda = 0.01;
    const std::vector<double> q{2.0, 9.0};
    SeriesWarnings warnings;
    const ObservationPoint pt{14.0, 6.0, 3.0};
    const double t = 60.0;
    EXPECT_EQ(POINTTERM(t - p.td - 1.0, t, pt, p, EigenData{}, q, warnings), 0.0);
    const double tau = 30.0;
    const double expected = XFACTOR1(pt.x, tau, p) * q[0] * zFactorInfinite(pt.z, tau, p) *
                            yFactorInfinite(pt.y, tau, p);
    EXPECT_EQ(POINTTERM(tau, t, pt, p, EigenData{}, q, warnings), expected);
}

TEST(PointTerm, FiniteDepthAlwaysAddsTheConstantEigenfunction) {
    TransportParams p = boxSource();
    p.CASE = 1;
    p.IDEPTH = 1;
    p.H = 6.0;
    p.he = 0.2;
    p.hPrime = 0.1;
    p.Bi = p.H * p.hPrime;
    p.z1 = p.z2 = p.z0 = 1.0;
    p.NMAX = 200;
    const EigenData e = boundedEigenData(p, 0.0);
    const std::vector<double> q{1.0};
    SeriesWarnings warnings;
    const ObservationPoint pt{14.0, 1.0, 4.0};
    const double tau = 9.0;
    const double Z = SERIESZ(pt.z, tau, p, e, warnings) + 1.0 / p.H;
    const double expected = XFACTOR1(pt.x, tau, p) * q[0] * Z * 1.0; // y inside the strip 0..4
    EXPECT_EQ(POINTTERM(tau, 30.0, pt, p, e, q, warnings), expected);
    // At the point source's own depth Z is 1.
    const ObservationPoint atSource{14.0, 1.0, 1.0};
    EXPECT_EQ(POINTTERM(tau, 30.0, atSource, p, e, q, warnings), XFACTOR1(14.0, tau, p));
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
            const int j = static_cast<int>(c.t / p.dt) + 1;
            const double direct = pointIntegralDirect(pt, c.t, j, p, e, xi, w, q, wd);
            const double fast = POINTINT(pt, c.t, j, p, e, xi, w, q, wf);
            EXPECT_EQ(fast, direct) << c.name << " at x " << pt.x;
            ASSERT_EQ(wf.size(), wd.size()) << c.name << " at x " << pt.x;
            for (std::size_t i = 0; i < wd.size(); ++i) {
                EXPECT_EQ(wf[i].axis, wd[i].axis) << c.name << " warning " << i;
                EXPECT_EQ(wf[i].coordinate, wd[i].coordinate) << c.name << " warning " << i;
                EXPECT_EQ(wf[i].time, wd[i].time) << c.name << " warning " << i;
            }
            if (c.NMAX < 7) {
                EXPECT_FALSE(wd.empty()) << c.name;
            }
        }
    }
}

} // namespace
} // namespace velmor
