// Grid-run concentrations against a direct evaluation of the transport
// formulas (instantaneous and continuous release, point to volume sources).
#include "solver_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace velmor::testing {
namespace {

constexpr double pi = 3.14159265358979;

struct Transport {
    double R, u, Dx, Dy, Dz;
};

Transport transportOf(const DataSetSpec& s) {
    Transport t{};
    t.R = 1.0 + s.rhob * s.Kd / s.n;
    t.u = s.K * s.J / (s.n * t.R);
    const double dm = s.Dmn / (s.n * t.R);
    t.Dx = s.aL * t.u + dm;
    t.Dy = s.aT * t.u + dm;
    t.Dz = s.aV * t.u + dm;
    return t;
}

// Unbounded x factor for a point or an extended source.
double xFactor(double x, double tau, const DataSetSpec& s, const Transport& t) {
    if (s.x1 == s.x2) {
        const double a = std::pow(x - s.x1 - t.u * tau, 2) / (4.0 * t.Dx * tau);
        return std::exp(-a) / std::sqrt(4.0 * pi * t.Dx * tau);
    }
    const double w = std::sqrt(4.0 * t.Dx * tau);
    return 0.5 * (std::erf((x - s.x1 - t.u * tau) / w) - std::erf((x - s.x2 - t.u * tau) / w));
}

// Unbounded y factor.
double yFactor(double y, double tau, const DataSetSpec& s, const Transport& t) {
    if (s.y1 == s.y2) {
        const double a = std::pow(y - s.y1, 2) / (4.0 * t.Dy * tau);
        return std::exp(-a) / std::sqrt(4.0 * pi * t.Dy * tau);
    }
    const double w = std::sqrt(4.0 * t.Dy * tau);
    return 0.5 * (std::erf((y - s.y1) / w) - std::erf((y - s.y2) / w));
}

// Unbounded depth with a reflecting surface (no heat exchange): the source
// and its mirror image above z = 0.
double zFactor(double z, double tau, const DataSetSpec& s, const Transport& t) {
    const double d4 = 4.0 * t.Dz * tau;
    if (s.z1 == s.z2) {
        return (std::exp(-std::pow(z - s.z1, 2) / d4) + std::exp(-std::pow(z + s.z1, 2) / d4)) /
               std::sqrt(pi * d4);
    }
    const double w = std::sqrt(d4);
    return 0.5 * (std::erf((z - s.z1) / w) - std::erf((z - s.z2) / w)) +
           0.5 * (std::erf((z + s.z2) / w) - std::erf((z + s.z1) / w));
}

double sourceDensity(const DataSetSpec& s) {
    double d = 1.0;
    for (auto [a, b] : {std::pair{s.x1, s.x2}, {s.y1, s.y2}, {s.z1, s.z2}}) {
        if (a != b) {
            d /= std::fabs(b - a);
        }
    }
    return d;
}

double green(double x, double y, double z, double tau, const DataSetSpec& s) {
    const Transport t = transportOf(s);
    return std::exp(-s.lambda * tau) * xFactor(x, tau, s, t) * yFactor(y, tau, s, t) *
           zFactor(z, tau, s, t);
}

// Compares every record of vm1.con (x outer, y inner, first z level) with
// expected(x, y).
void expectGrid(const DataSetSpec& s, const std::function<double(double, double)>& expected) {
    const SolverResult r = runSolverOn(deckText(0, {s}));
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_TRUE(r.concentrations);
    const std::vector<std::string> records = splitLines(*r.concentrations);
    ASSERT_EQ(records.size(), s.x.size() * s.y.size());
    double largest = 0.0;
    for (std::size_t i = 0; i < s.x.size(); ++i) {
        for (std::size_t j = 0; j < s.y.size(); ++j) {
            const std::string& field = records[i * s.y.size() + j];
            ASSERT_EQ(field.size(), 12u);
            const double want = expected(s.x[i], s.y[j]);
            largest = std::max(largest, want);
            // Four significant digits are printed; the error function differs
            // from the library's in the seventh.
            EXPECT_NEAR(fieldValue(field), want, 6.0e-4 * std::fabs(want) + 1.0e-12)
                << "x = " << s.x[i] << ", y = " << s.y[j];
        }
    }
    // The fixture must reach the plume, not only its vanishing fringe.
    EXPECT_GT(largest, 1.0e-3);
}

TEST(GridRunValues, InstantaneousReleaseIsTheGreenFunctionAtTheOutputTime) {
    struct Source {
        const char* name;
        double x1, x2, y1, y2, z1, z2;
    };
    const Source sources[] = {
        {"point", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {"point below the surface", 0.0, 0.0, 0.0, 0.0, 0.5, 0.5},
        {"line in x", 0.0, 10.0, 0.0, 0.0, 0.0, 0.0},
        {"area in x and y", 0.0, 10.0, -2.0, 2.0, 0.0, 0.0},
        {"volume", 0.0, 10.0, -2.0, 2.0, 0.0, 1.0},
    };
    for (const Source& src : sources) {
        SCOPED_TRACE(src.name);
        DataSetSpec s;
        s.INSTANT = 0;
        s.lambda = 0.001;
        s.Kd = 0.0001;
        s.Dmn = 0.003;
        s.Q = 5.0;
        s.x1 = src.x1, s.x2 = src.x2, s.y1 = src.y1, s.y2 = src.y2, s.z1 = src.z1, s.z2 = src.z2;
        s.z = {0.7};
        const Transport t = transportOf(s);
        const double T = (s.KEND - 1) * s.dt;
        expectGrid(s, [&](double x, double y) {
            return (1.0 / (t.R * s.n)) * sourceDensity(s) * s.Q * green(x, y, s.z[0], T, s) *
                   1000.0;
        });
    }
}

TEST(GridRunValues, ContinuousReleaseIsSimpsonsRuleOverTheReleaseSteps) {
    // KT = last output step; td sets NDIS = int(td/dt + 1.0001), the last
    // release step.
    struct Case {
        const char* name;
        int KEND;
        double td;
    };
    const Case cases[] = {
        {"odd step count", 5, 1000.0},
        {"even step count", 6, 1000.0},
        {"release stopped at step 3", 7, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSetSpec s;
        s.KBEGIN = c.KEND;
        s.KEND = c.KEND;
        s.td = c.td;
        s.CASE = 3;
        s.z = {0.5};
        const Transport t = transportOf(s);
        const double T = (c.KEND - 1) * s.dt;
        const int NDIS = static_cast<int>(c.td / s.dt + 1.0001);
        const int N = std::min(c.KEND, NDIS);
        expectGrid(s, [&](double x, double y) {
            // Simpson weights 1, 4, 2, 4, ... over release steps 1..N with the
            // value at step N taken as 0; for even N Simpson stops at N - 1
            // and half a trapezoid covers the last interval.
            auto F = [&](int k) { return green(x, y, s.z[0], T - (k - 1) * s.dt, s); };
            const int last = N % 2 == 1 ? N : N - 1;
            double sum = F(1);
            for (int k = 2; k < last; ++k) {
                sum += (k % 2 == 0 ? 4.0 : 2.0) * F(k);
            }
            if (N % 2 == 0) {
                sum += F(N - 1);
            }
            double I = sum * s.dt / 3.0;
            if (N % 2 == 0) {
                I += 0.5 * s.dt * F(N - 1);
            }
            return (1.0 / (t.R * s.n)) * s.Q * I * 1.0e6;
        });
    }
}

TEST(GridRunValues, SourceFillingTheBoundedWidthSpreadsOnlyAlongXAndZ) {
    // y1 = 0, y2 = W: the y factor is exactly 1 at every step.
    DataSetSpec s;
    s.INSTANT = 0;
    s.IWIDTH = 1;
    s.W = 20.0;
    s.y1 = 0.0;
    s.y2 = 20.0;
    s.y = {0.0, 7.0, 20.0};
    s.z = {0.0};
    const Transport t = transportOf(s);
    const double T = (s.KEND - 1) * s.dt;
    DataSetSpec unboundedY = s;
    expectGrid(s, [&](double x, double) {
        return (1.0 / (t.R * s.n)) * (1.0 / 20.0) * s.Q * std::exp(-s.lambda * T) *
               xFactor(x, T, unboundedY, t) * zFactor(0.0, T, unboundedY, t) * 1000.0;
    });
}

TEST(GridRunValues, BoundedDepthWithoutHeatExchangeTendsToTheDepthAverage) {
    // A point source in z on a depth H: at late times only the constant
    // eigenfunction 1/H remains (every series term has decayed to 0).
    DataSetSpec s;
    s.INSTANT = 0;
    s.IDEPTH = 1;
    s.H = 0.5;
    s.K = 0.01;
    s.aV = 10.0;
    s.x = {0.0, 0.5, 1.0};
    s.KBEGIN = s.KEND = 200;
    s.z = {0.25};
    const Transport t = transportOf(s);
    const double T = (s.KEND - 1) * s.dt;
    DataSetSpec unbounded = s;
    expectGrid(s, [&](double x, double y) {
        return (1.0 / (t.R * s.n)) * s.Q * std::exp(-s.lambda * T) * xFactor(x, T, unbounded, t) *
               yFactor(y, T, unbounded, t) * (1.0 / s.H) * 1000.0;
    });
}

} // namespace
} // namespace velmor::testing
