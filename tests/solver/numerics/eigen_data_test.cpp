#include "solver/numerics/eigen_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace velmor {
namespace {

constexpr double pi = 3.14159265358979;

// The root of mu*sin(mu) = Bi*cos(mu) next to `guess`, by Newton with the
// library functions: the root that ROOTZ brackets to within 7.8125e-5.
double trueRoot(double guess, double Bi) {
    double mu = guess;
    for (int i = 0; i < 50; ++i) {
        const double f = mu * std::sin(mu) - Bi * std::cos(mu);
        const double df = std::sin(mu) + mu * std::cos(mu) + Bi * std::sin(mu);
        mu -= f / df;
    }
    return mu;
}

TEST(RootZ, FirstFourRootsAsListed) {
    struct Case {
        double Bi;
        double roots[4];
    };
    const Case cases[] = {
        {1.0, {0.8603906, 3.4256250, 6.4372656, 9.5293750}},
        {0.0, {3.1416406, 6.2831250, 9.4247656, 12.5664062}},
    };
    for (const auto& c : cases) {
        double previous = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double mu = ROOTZ(k == 0 ? 0.0 : previous + 0.01, c.Bi);
            EXPECT_NEAR(mu, c.roots[k], 5e-8) << "Bi " << c.Bi << " root " << k + 1;
            EXPECT_NEAR(mu, trueRoot(mu, c.Bi), 7.8125e-5) << "Bi " << c.Bi << " root " << k + 1;
            previous = mu;
        }
    }
    EXPECT_NEAR(trueRoot(0.86, 1.0), 0.8603336, 1e-7);
}

TEST(RootZ, StartValueControlsTheScan) {
    // Starting above the first root skips it: the caller must pass 0 for
    // the first root of every data set.
    EXPECT_NEAR(ROOTZ(0.0, 1.0), 0.8603906, 5e-8);
    const double second = ROOTZ(1.0, 1.0);
    EXPECT_NEAR(second, trueRoot(3.4256, 1.0), 7.8125e-5);
}

// The root scan as it stands for every Biot number whose f(0.01) is not
// positive: one-step brackets from start + 0.01 on, six bisections.
double scannedRoot(double start, double Bi) {
    auto f = [Bi](double mu) { return mu * std::sin(mu) - Bi * std::cos(mu); };
    double b = start;
    double c = 0.0;
    do {
        b = b + 0.01;
        c = b + 0.01;
    } while (f(b) * f(c) >= 0.0);
    double fb = f(b);
    for (int i = 0; i < 6; ++i) {
        const double m = (b + c) / 2.0;
        const double fm = f(m);
        if (fb * fm > 0.0) {
            b = m;
            fb = fm;
        } else {
            c = m;
        }
    }
    return (b + c) / 2.0;
}

TEST(RootZ, FirstRootOfASmallBiotNumberLiesBelowTheFirstScanPoint) {
    // The first root, about sqrt(Bi), carries nearly all the heat; for Bi
    // below about 1e-4 it lies under 0.01. At 1e-200 the product of two
    // values of f underflows to zero.
    struct Case {
        double Bi;
        double tolerance;
    };
    const Case cases[] = {
        {2.0e-5, 1.0e-8},
        {1.0e-4, 1.0e-8}, // f(0.01) just positive
        {1.0e-9, 2.0e-11},
        {1.0e-200, 6.0e-107},
    };
    for (const Case& c : cases) {
        const double expected = trueRoot(std::sqrt(c.Bi), c.Bi);
        const double mu = ROOTZ(0.0, c.Bi);
        EXPECT_NEAR(mu, expected, c.tolerance) << "Bi " << c.Bi;
        EXPECT_LT(mu, 0.01) << "Bi " << c.Bi;

        // The later roots follow the scan from there.
        TransportParams p;
        p.CASE = 1;
        p.H = 20.0;
        p.hPrime = c.Bi / p.H;
        p.Bi = c.Bi;
        p.NMAX = 5;
        EigenData e;
        computeZEigen(p, 0.0, e);
        EXPECT_EQ(e.betaZ[0], (1.0 / p.H) * mu) << "Bi " << c.Bi;
        for (int k = 1; k < p.NMAX; ++k) {
            EXPECT_NEAR(e.betaZ[k] * p.H, trueRoot(k * pi, c.Bi), 7.8125e-5)
                << "Bi " << c.Bi << " root " << k + 1;
        }
    }
}

TEST(RootZ, ScanIsUnchangedWheneverTheFirstScanPointIsNotPositive) {
    // 0.01*tan(0.01) = 1.0000333e-4 is the smallest such Biot number; the
    // roots either side of it meet at 0.01.
    for (const double Bi : {0.0, 1.0001e-4, 0.003, 1.0, 2.0, 50.0}) {
        double start = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double mu = ROOTZ(start, Bi);
            EXPECT_EQ(mu, scannedRoot(start, Bi)) << "Bi " << Bi << " root " << k + 1;
            start = mu + 0.01;
        }
    }
    EXPECT_NEAR(ROOTZ(0.0, 1.0001e-4), trueRoot(0.01, 1.0001e-4), 7.8125e-5);
    EXPECT_NEAR(ROOTZ(0.0, 1.0e-4), trueRoot(0.01, 1.0e-4), 1.0e-8);
}

TEST(YEigen, WidthHundredThreeTerms) {
    TransportParams p;
    p.W = 100.0;
    p.NMAX = 3;
    EigenData e;
    computeYEigen(p, e);
    ASSERT_EQ(e.betaY.size(), 3u);
    const double listed[] = {0.0314159265358979, 0.0628318530717958, 0.0942477796076937};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(e.betaY[k], (1.0 / 100.0) * (k + 1) * pi);
        EXPECT_NEAR(e.betaY[k], listed[k], 1e-16); // listed to 15 digits
        EXPECT_EQ(e.cY[k], 0.02);
    }
}

TEST(YSourceSeries, PointAtWallAndFullWidthLine) {
    TransportParams p;
    p.W = 40.0;
    p.NMAX = 25;
    EigenData e;
    computeYEigen(p, e);
    computeYSourceSeries(p, e); // point source at y0 = 0
    for (double v : e.YS) {
        EXPECT_EQ(v, 1.0);
    }
    p.y1 = 0.0;
    p.y2 = 40.0;
    computeYSourceSeries(p, e);
    for (double v : e.YS) {
        EXPECT_NEAR(v, 0.0, 1e-13);
    }
    p.y1 = 10.0;
    p.y2 = 20.0;
    computeYSourceSeries(p, e);
    for (int k = 0; k < p.NMAX; ++k) {
        const double b = e.betaY[k];
        EXPECT_EQ(e.YS[k], (std::sin(20.0 * b) - std::sin(10.0 * b)) * 40.0 / ((k + 1) * pi));
    }
}

TEST(ZEigen, ThermalWithoutHeatExchangeGivesPlainRoots) {
    TransportParams p;
    p.CASE = 1;
    p.H = 10.0;
    p.hPrime = 0.0;
    p.Bi = 0.0;
    p.NMAX = 12;
    EigenData e;
    computeZEigen(p, 0.0, e);
    for (int k = 0; k < p.NMAX; ++k) {
        EXPECT_NEAR(e.betaZ[k], (k + 1) * pi / 10.0, 7.8125e-6) << k + 1;
        EXPECT_EQ(e.cZ[k], 2.0 / 10.0);
    }
}

TEST(ZEigen, NonThermalAndThermalCoefficients) {
    // Expected values from tests/solver/numerics/reference_values.py.
    TransportParams p;
    p.CASE = 2;
    p.H = 8.0;
    p.NMAX = 4;
    EigenData e;
    computeZEigen(p, 0.0, e);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(e.betaZ[k], (1.0 / 8.0) * (k + 1) * pi);
        EXPECT_EQ(e.cZ[k], 0.25);
    }
    p.CASE = 1;
    p.hPrime = 0.25;
    p.Bi = 8.0 * 0.25;
    p.NMAX = 300;
    p.z1 = p.z2 = p.z0 = 2.0;
    computeZEigen(p, 0.0, e);
    computeZSourceSeries(p, e);
    EXPECT_EQ(e.betaZ[0], 0.1345996093750001);
    EXPECT_EQ(e.betaZ[1], 0.4554492187499958);
    EXPECT_EQ(e.betaZ[2], 0.822294921874988);
    EXPECT_EQ(e.cZ[0], 0.040487914134288344);
    EXPECT_EQ(e.ZS[0], 1.4579670067131087);
    p.z0 = 0.0;
    p.z1 = 1.0;
    p.z2 = 3.0;
    computeZSourceSeries(p, e);
    EXPECT_EQ(e.ZS[0], 2.907137296331645);
}

TEST(ZEigen, SourceIntegralsWithoutHeatExchangeAreThoseOfTheFullFormulaBitForBit) {
    // h' = 0: the heat-exchange term is left out; the values must be those
    // the full formula gives, zeros' signs and all, for point and extended
    // sources, at the surface, at the bottom and across it.
    struct Case {
        double z0, z1, z2, H;
    };
    for (const Case c :
         {Case{0.0, 0.0, 0.0, 10.0}, Case{2.5, 2.5, 2.5, 10.0}, Case{10.0, 10.0, 10.0, 10.0},
          Case{0.0, 0.0, 2.0, 10.0}, Case{0.0, 3.0, 7.5, 10.0}, Case{0.0, -0.0, 10.0, 10.0},
          Case{0.0, 1e-300, 4.0, 3.0}}) {
        TransportParams p;
        p.NMAX = 500;
        p.H = c.H;
        p.hPrime = 0.0;
        p.z0 = c.z0;
        p.z1 = c.z1;
        p.z2 = c.z2;
        EigenData e;
        computeZEigen(p, 0.0, e);
        computeZSourceSeries(p, e);
        for (std::size_t i = 0; i < e.betaZ.size(); ++i) {
            const double beta = e.betaZ[i];
            const double h = p.hPrime;
            const double full = p.z1 == p.z2
                                    ? std::cos(beta * p.z0) + (h / beta) * std::sin(beta * p.z0)
                                    : ((std::sin(beta * p.z2) - std::sin(beta * p.z1)) -
                                       (std::cos(beta * p.z2) - std::cos(beta * p.z1)) * h / beta) /
                                          beta;
            ASSERT_EQ(std::memcmp(&e.ZS[i], &full, sizeof full), 0)
                << "z1 " << c.z1 << " z2 " << c.z2 << " term " << i + 1;
        }
    }
}

TEST(ZEigen, LaterDataSetStartsItsRootScanFromZero) {
    // Two thermal bounded-depth data sets share the arrays. The first one, a
    // shallow aquifer, leaves a large first eigenvalue (4.3 per metre) behind;
    // the second must still find its own first root (1.077 for Bi = 2).
    TransportParams first;
    first.CASE = 1;
    first.H = 0.2;
    first.hPrime = 5.0;
    first.Bi = 1.0;
    first.NMAX = 20;
    TransportParams second = first;
    second.H = 5.0;
    second.hPrime = 0.4;
    second.Bi = 2.0;

    EigenData shared;
    computeZEigen(first, 0.0, shared);
    const double leftBehind = shared.betaZ[0];
    computeZEigen(second, 0.0, shared);
    EigenData alone;
    computeZEigen(second, 0.0, alone);
    EXPECT_EQ(shared.betaZ, alone.betaZ);
    EXPECT_EQ(shared.cZ, alone.cZ);
    EXPECT_NEAR(alone.betaZ[0] * second.H, trueRoot(1.08, 2.0), 7.8125e-5);

    // Starting from the value left behind would skip the first two roots.
    EigenData carried;
    computeZEigen(second, leftBehind, carried);
    EXPECT_GT(carried.betaZ[0], alone.betaZ[1]);
}

TEST(BoundedEigenData, EachBoundedDirectionAsItsOwnCallsGiveItTheOthersLeftEmpty) {
    TransportParams p;
    p.CASE = 1;
    p.W = 40.0;
    p.H = 6.0;
    p.hPrime = 0.3;
    p.Bi = 6.0 * 0.3;
    p.y1 = p.y2 = p.y0 = 12.0;
    p.z1 = 0.0;
    p.z2 = 2.0;
    p.NMAX = 30;
    EigenData y;
    computeYEigen(p, y);
    computeYSourceSeries(p, y);
    EigenData z;
    computeZEigen(p, 0.25, z);
    computeZSourceSeries(p, z);
    struct Case {
        int IWIDTH, IDEPTH;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        p.IWIDTH = c.IWIDTH;
        p.IDEPTH = c.IDEPTH;
        const EigenData e = boundedEigenData(p, 0.25);
        const EigenData none;
        const EigenData& ys = c.IWIDTH != 0 ? y : none;
        const EigenData& zs = c.IDEPTH != 0 ? z : none;
        EXPECT_EQ(e.betaY, ys.betaY) << c.IWIDTH << c.IDEPTH;
        EXPECT_EQ(e.cY, ys.cY) << c.IWIDTH << c.IDEPTH;
        EXPECT_EQ(e.YS, ys.YS) << c.IWIDTH << c.IDEPTH;
        EXPECT_EQ(e.betaZ, zs.betaZ) << c.IWIDTH << c.IDEPTH;
        EXPECT_EQ(e.cZ, zs.cZ) << c.IWIDTH << c.IDEPTH;
        EXPECT_EQ(e.ZS, zs.ZS) << c.IWIDTH << c.IDEPTH;
    }
}

} // namespace
} // namespace velmor
