/*
 * Checks TIMEINT, the sum over release steps of decay, x factor, tabulated Z and Y values and
 * rate, together with the path that works on blocks of rows. That path tabulates the x factor for
 * one x, t and N, then combines it with the Y and Z tables for a range of rows; it must equal
 * TIMEINT exactly in each instruction-set build. Other tests rebuild the quadrature by hand from
 * XTERM or the raw factors. Rows, levels, columns and steps count from 1, and release step k at
 * observation step j reads column j - k + 1.
 */
#include "solver/numerics/direction_factors.h"
#include "solver/numerics/processor_features.h"
#include "solver/numerics/time_integral_rows.h"
#include "solver/numerics/time_integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace velmor {
namespace {

// Enough rows for every width of row block (16, 8, 4, 2 and 1) of the
// tabulated path.
constexpr int rows = 31;
constexpr int levels = 2;
// Columns per table: the largest j used is 12, and its first release step reads column 12.
constexpr int steps = 12;

// Y and Z tables with uneven values, so that a wrong column, row or order
// of products shows in the last bits.
FactorTable makeTable(int points, double scale) {
    FactorTable t(points, steps);
    for (int i = 1; i <= points; ++i) {
        for (int s = 1; s <= steps; ++s) {
            t.at(i, s) = scale / (1.0 + 0.37 * s + 0.11 * i * s) + 0.013 * i;
        }
    }
    return t;
}

std::vector<double> rates() {
    std::vector<double> q(steps, 1.0);
    q[0] = 2.5; // a short rate list: q(1), q(2), later steps 1.0
    q[1] = 0.7;
    return q;
}

// A constant release: every rate exactly 1.0.
std::vector<double> unitRates() {
    return std::vector<double>(steps, 1.0);
}

TransportParams baseParams(bool extended, bool continuous, double lambda) {
    TransportParams p;
    p.dt = 0.7;
    p.u = 1.3;
    p.Dx = 0.9;
    p.lambda = lambda;
    p.INSTANT = continuous ? 1 : 0;
    if (extended) {
        p.x1 = 0.0;
        p.x2 = 2.0;
    } else {
        p.x1 = p.x2 = p.x0 = 1.0;
    }
    return p;
}

// Observation step 1 is time 0, so step 9 with dt = 0.7 is 5.6.
double timeOf(int j, double dt) {
    return static_cast<double>(j - 1) * dt;
}

// Every test starts from the uneven tables and the short rate list.
class TimeInt : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so a test may alter these members without
    // affecting another.
    FactorTable Ytab = makeTable(rows, 0.8);
    FactorTable Ztab = makeTable(levels, 1.9);
    std::vector<double> q = rates();
};

TEST_F(TimeInt, TabulatedPathIsBitIdentical) {
    // Counts the comparisons so that loops that skip their work cannot pass: 16 settings, 36 pairs
    // with N <= j, 6 positions, 2 levels and 31 rows make 214272.
    int compared = 0;
    for (const std::vector<double>& rateList : {rates(), unitRates()}) {
        for (bool extended : {false, true}) {
            for (bool continuous : {false, true}) {
                for (double lambda : {0.0, 0.031}) {
                    const TransportParams p = baseParams(extended, continuous, lambda);
                    for (int j : {1, 2, 3, 4, 5, 8, 9, 12}) {
                        // N = j while releasing, smaller once the release has stopped.
                        for (int N : {1, 2, 3, 4, 5, 8, 9, 12}) {
                            // Step k = N would read column j - N + 1, which falls below 1 when N
                            // exceeds j.
                            if (N > j) {
                                continue;
                            }
                            const double t = timeOf(j, p.dt);
                            // Far up- and downstream the x factor vanishes for some release steps.
                            for (double x : {1.0, 0.5, 4.0, -1.5, -9.0, 14.0}) {
                                const std::vector<double> xt = tabulateXFactor(x, p, t, N);
                                for (int iz = 1; iz <= levels; ++iz) {
                                    std::vector<double> fast(rows);
                                    timeIntegralRowsFromTable(xt, p, Ytab, Ztab, t, 1, rows, iz, N,
                                                              rateList, fast);
                                    // The body as built for the default instruction set, which
                                    // processors without AVX2 run.
                                    std::vector<double> plain(rows);
                                    timeIntegralRowsOf(xt, p, Ytab, Ztab, t, 1, rows, iz, N,
                                                       rateList, plain);
                                    EXPECT_EQ(plain, fast);
#if defined(__x86_64__)
                                    // Each wider build the processor has, whichever the
                                    // dispatch chose.
                                    std::vector<double> wide(rows);
                                    // Calling a build the processor lacks would raise an illegal
                                    // instruction, so each call sits behind its feature test.
                                    if (processorHasAvx2()) {
                                        timeIntegralRowsAvx2(xt, p, Ytab, Ztab, t, 1, rows, iz, N,
                                                             rateList, wide);
                                        EXPECT_EQ(plain, wide);
                                    }
                                    if (processorHasAvx512()) {
                                        timeIntegralRowsAvx512(xt, p, Ytab, Ztab, t, 1, rows, iz, N,
                                                               rateList, wide);
                                        EXPECT_EQ(plain, wide);
                                    }
#endif
                                    for (int iy = 1; iy <= rows; ++iy) {
                                        // TIMEINT takes one row at a time and is the reference;
                                        // rows count from 1, the output vector from 0.
                                        const double direct =
                                            TIMEINT(x, p, Ytab, Ztab, t, iy, iz, N, rateList);
                                        EXPECT_EQ(fast[iy - 1], direct)
                                            << "x " << x << " j " << j << " N " << N << " iy " << iy
                                            << " iz " << iz << " ext " << extended << " cont "
                                            << continuous << " lambda " << lambda << " rate "
                                            << rateList[0];
                                        ++compared;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

TEST_F(TimeInt, TabulatedPathForARangeOfRows) {
    const TransportParams p = baseParams(true, true, 0.01);
    const double t = timeOf(9, p.dt);
    const std::vector<double> xt = tabulateXFactor(3.0, p, t, 9);
    // Nine points leave eight entries: the last release step, k = N, is not part of the sum.
    ASSERT_EQ(xt.size(), 8u);
    std::vector<double> one(1);
    // The output starts at the first requested row, so with rows 2 to 2 row 2 lands in one[0].
    timeIntegralRowsFromTable(xt, p, Ytab, Ztab, t, 2, 2, 1, 9, q, one);
    EXPECT_EQ(one[0], TIMEINT(3.0, p, Ytab, Ztab, t, 2, 1, 9, q));
}

TEST_F(TimeInt, FirstStepUsesTheInitialValues) {
    const TransportParams p = baseParams(true, true, 0.2);
    // Inside the extended source: dt/2 * exp(-0.01*lambda*dt) * q(1) * column-1 values.
    const double F1 =
        std::exp(-p.lambda * (0.01 * p.dt)) * 1.0 * Ztab.at(2, 1) * Ytab.at(3, 1) * q[0];
    // The factor 1.0 in F1 is the x factor for 1.5, inside 0..2; the point 2.5 lies outside and
    // gives exactly 0.
    EXPECT_EQ(TIMEINT(1.5, p, Ytab, Ztab, 0.0, 3, 2, 1, q), std::fabs(p.dt * F1 * 0.5));
    EXPECT_EQ(TIMEINT(2.5, p, Ytab, Ztab, 0.0, 3, 2, 1, q), 0.0);
}

TEST_F(TimeInt, SimpsonWeightsForThreeAndFourSteps) {
    const TransportParams p = baseParams(false, true, 0.05);
    const double x = 3.0;
    // F(k, j) is the integrand for release step k seen from step j, at row 2 and level 1 like the
    // TIMEINT calls it is compared with.
    auto F = [&](int k, int j) { return XTERM(x, p, Ytab, Ztab, timeOf(j, p.dt), 2, 1, q, k, j); };
    const double dt = p.dt;
    // N = 3: weights 1, 4 and the dropped third point.
    EXPECT_NEAR(TIMEINT(x, p, Ytab, Ztab, timeOf(3, dt), 2, 1, 3, q),
                std::fabs((F(1, 3) + 4.0 * F(2, 3)) * dt / 3.0), 1e-15);
    // N = 4: Simpson over three points plus half a trapezoid on the third.
    EXPECT_NEAR(TIMEINT(x, p, Ytab, Ztab, timeOf(4, dt), 2, 1, 4, q),
                std::fabs((F(1, 4) + 4.0 * F(2, 4) + F(3, 4)) * dt / 3.0) +
                    std::fabs(0.5 * dt * F(3, 4)),
                1e-15);
    // N = 2: the trapezoid on the first point only.
    EXPECT_EQ(TIMEINT(x, p, Ytab, Ztab, timeOf(2, dt), 2, 1, 2, q), std::fabs(dt * F(1, 2) * 0.5));
}

TEST_F(TimeInt, XTermMultipliesInItsOrder) {
    const TransportParams p = baseParams(true, true, 0.05);
    const int j = 7;
    const int k = 2;
    const double t = timeOf(j, p.dt);
    const double tau = t - (k - 1) * p.dt;
    // tau = 4.2 - 0.7 = 3.5 is five steps, and column m = 6 holds the factors for five steps,
    // since column 1 is time 0.
    const int m = j - k + 1;
    // Exact equality fixes the order decay, x factor, Z, Y, rate, because regrouping the product
    // may change the last bit.
    EXPECT_EQ(XTERM(4.0, p, Ytab, Ztab, t, 1, 2, q, k, j),
              std::exp(-p.lambda * tau) * xFactor(4.0, tau, p) * Ztab.at(2, m) * Ytab.at(1, m) *
                  q[k - 1]);
}

TEST_F(TimeInt, InstantaneousReleaseIsTheGreensFunction) {
    const TransportParams p = baseParams(false, false, 0.05);
    for (int j : {1, 2, 6}) {
        const double t = timeOf(j, p.dt);
        const double F1 = XTERM(1.0, p, Ytab, Ztab, t, 1, 1, q, 1, j);
        // TIMEINT weights the single term by dt/2; multiplying by 2/dt recovers the term itself,
        // up to a few units of rounding.
        EXPECT_NEAR(TIMEINT(1.0, p, Ytab, Ztab, t, 1, 1, j, q) * 2.0 / p.dt, std::fabs(F1),
                    1e-15 * std::fabs(F1))
            << j;
    }
}

TEST_F(TimeInt, AfterTheReleaseStoppedNoInitialValueIsUsed) {
    // A poisoned first column: any use of the initial values shows as NaN.
    for (int i = 1; i <= rows; ++i) {
        Ytab.at(i, 1) = std::numeric_limits<double>::quiet_NaN();
    }
    const TransportParams p = baseParams(true, true, 0.0);
    const int j = 11;
    const int NDIS = 5;
    const double t = timeOf(j, p.dt);
    // Five release steps seen from step 11 read columns 11 down to 8 for k = 1 to 4, well clear of
    // column 1.
    const double I = TIMEINT(0.5, p, Ytab, Ztab, t, 2, 1, NDIS, q);
    EXPECT_TRUE(std::isfinite(I));
    EXPECT_GT(I, 0.0);
    // Term k is taken at elapsed time t_j - (k - 1)*dt, column j - k + 1.
    auto F = [&](int k) {
        const double tau = t - (k - 1) * p.dt;
        return xFactor(0.5, tau, p) * Ztab.at(1, j - k + 1) * Ytab.at(2, j - k + 1) * q[k - 1];
    };
    // N = 5 gives Simpson weights 1, 4, 2, 4 and leaves out the fifth point. lambda is 0, so F
    // needs no decay factor.
    EXPECT_NEAR(I, std::fabs((F(1) + 4.0 * F(2) + 2.0 * F(3) + 4.0 * F(4)) * p.dt / 3.0),
                1e-14 * I);
}

TEST_F(TimeInt, TabulatedPathIsThreadSafe) {
    const TransportParams p = baseParams(true, true, 0.02);
    const double t = timeOf(12, p.dt);
    // Each call writes to its own out; the tables, p and q are shared by reference and just read,
    // so the threads need no lock.
    auto work = [&](std::vector<double>& out) {
        out.clear();
        for (int c = 0; c < 50; ++c) {
            // x runs from -2.0 to 2.9, across the source at 0..2; 50 passes with 31 rows give 1550
            // values.
            const double x = -2.0 + 0.1 * c;
            const std::vector<double> xt = tabulateXFactor(x, p, t, 12);
            std::vector<double> r(rows);
            timeIntegralRowsFromTable(xt, p, Ytab, Ztab, t, 1, rows, 2, 12, q, r);
            out.insert(out.end(), r.begin(), r.end());
        }
    };
    std::vector<double> serial;
    work(serial);
    std::vector<double> a;
    std::vector<double> b;
    // std::thread copies its arguments, so std::ref is needed to bind the out reference to a and
    // b.
    std::thread ta(work, std::ref(a));
    std::thread tb(work, std::ref(b));
    ta.join();
    tb.join();
    EXPECT_EQ(a, serial);
    EXPECT_EQ(b, serial);
}

} // namespace
} // namespace velmor
