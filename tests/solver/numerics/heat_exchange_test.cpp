// Heat exchange through the surface of a bounded aquifer: a source screened
// through the whole depth keeps losing heat to the surface, and the results
// run continuously into those without heat exchange as the exchange vanishes.
#include "solver/data_set_setup.h"
#include "solver/grid_evaluation.h"
#include "solver/listing_writer.h"
#include "solver/numerics/direction_factors.h"
#include "solver/numerics/eigen_data.h"
#include "solver/text_sink.h"
#include "solver/worker_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace velmor {
namespace {

// Crank-Nicolson solution of dZ/dt = Dz*d2Z/dz2 on 0 <= z <= H with
// dZ/dz = h'*Z at the surface (heat lost at rate Dz*h'*Z) and no flux at
// z = H, starting from Z = 1 throughout: the depth factor of a unit source
// spread over the whole depth. Nodes z_i = i*H/N, the boundary conditions
// through mirror nodes. A few implicit Euler steps first damp the start,
// which does not meet the surface condition.
class DepthColumn {
public:
    DepthColumn(double H, double Dz, double hPrime, int N)
        : dz_(H / N), Dz_(Dz), hPrime_(hPrime), Z_(static_cast<std::size_t>(N) + 1, 1.0) {}

    void advance(double duration, double step) {
        const int steps = static_cast<int>(std::lround(duration / step));
        for (int s = 0; s < steps; ++s) {
            const bool damping = elapsedSteps_ < 4;
            if (damping) {
                stepOnce(step / 2.0, 1.0);
                stepOnce(step / 2.0, 1.0);
            } else {
                stepOnce(step, 0.5);
            }
            ++elapsedSteps_;
        }
    }

    // Z at depth z, linear between the nodes.
    double at(double z) const {
        const double s = z / dz_;
        const std::size_t i = std::min(static_cast<std::size_t>(s), Z_.size() - 2);
        const double f = s - static_cast<double>(i);
        return (1.0 - f) * Z_[i] + f * Z_[i + 1];
    }

private:
    // (L Z)_i = Dz*(Z_{i-1} - 2 Z_i + Z_{i+1})/dz^2 with the mirror nodes
    // Z_{-1} = Z_1 - 2*dz*h'*Z_0 and Z_{N+1} = Z_{N-1}, as a tridiagonal row.
    struct Row {
        double lower, diagonal, upper;
    };
    Row row(std::size_t i) const {
        const double r = Dz_ / (dz_ * dz_);
        const std::size_t last = Z_.size() - 1;
        if (i == 0) {
            return {0.0, -2.0 * r * (1.0 + dz_ * hPrime_), 2.0 * r};
        }
        if (i == last) {
            return {2.0 * r, -2.0 * r, 0.0};
        }
        return {r, -2.0 * r, r};
    }

    // theta = 1: implicit Euler, theta = 0.5: Crank-Nicolson.
    void stepOnce(double k, double theta) {
        const std::size_t n = Z_.size();
        std::vector<double> a(n), b(n), c(n), d(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Row L = row(i);
            double explicitPart = L.diagonal * Z_[i];
            if (i > 0) {
                explicitPart += L.lower * Z_[i - 1];
            }
            if (i + 1 < n) {
                explicitPart += L.upper * Z_[i + 1];
            }
            a[i] = -theta * k * L.lower;
            b[i] = 1.0 - theta * k * L.diagonal;
            c[i] = -theta * k * L.upper;
            d[i] = Z_[i] + (1.0 - theta) * k * explicitPart;
        }
        for (std::size_t i = 1; i < n; ++i) {
            const double m = a[i] / b[i - 1];
            b[i] -= m * c[i - 1];
            d[i] -= m * d[i - 1];
        }
        Z_[n - 1] = d[n - 1] / b[n - 1];
        for (std::size_t i = n - 1; i-- > 0;) {
            Z_[i] = (d[i] - c[i] * Z_[i + 1]) / b[i];
        }
    }

    double dz_;
    double Dz_;
    double hPrime_;
    std::vector<double> Z_;
    int elapsedSteps_ = 0;
};

TEST(HeatExchange, WholeDepthSourceFollowsTheDiffusionInDepth) {
    // Bi = H*h' = 1. The times run from a thin surface layer that has lost
    // heat (Dz*tau/H^2 = 0.01) to the whole column cooling (= 1).
    TransportParams p;
    p.CASE = 1;
    p.IDEPTH = 1;
    p.H = 20.0;
    p.z1 = 0.0;
    p.z2 = 20.0;
    p.Dz = 0.1;
    p.he = 0.0048; // with n*R = 0.96: h' = 0.05 per metre
    p.hPrime = 0.05;
    p.Bi = p.H * p.hPrime;
    p.NMAX = 200;
    const EigenData e = boundedEigenData(p, 0.0);

    DepthColumn column(p.H, p.Dz, p.hPrime, 400);
    double reached = 0.0;
    SeriesWarnings warnings;
    for (const double tau : {40.0, 400.0, 4000.0}) {
        column.advance(tau - reached, 0.1);
        reached = tau;
        for (const double z : {0.0, 2.5, 10.0, 20.0}) {
            const double expected = column.at(z);
            EXPECT_NEAR(zFactor(z, tau, p, e, warnings), expected, 3.0e-4)
                << "z = " << z << ", tau = " << tau;
        }
    }
    EXPECT_TRUE(warnings.empty());
    // The fixture reaches a column that has lost a good part of its heat.
    EXPECT_LT(column.at(0.0), 0.5);
}

// The heat-pump doublet of a field trial: 432 m3/d re-injected 6 K warm,
// screened through 20 m of sand and gravel, observed at the water table
// after 20 years.
DataSet heatPumpDataSet(double he) {
    DataSet ds;
    ds.title = "HEAT PUMP";
    ds.NX = 3;
    ds.NY = 1;
    ds.NZ = 1;
    ds.NMAX = 60;
    ds.KBEGIN = 101;
    ds.KEND = 101;
    ds.KINT = 1;
    ds.INSTANT = 1;
    ds.CASE = 1;
    ds.IDEPTH = 1;
    ds.H = 20.0;
    ds.z1 = 0.0;
    ds.z2 = 20.0;
    ds.n = 0.3;
    ds.K = 50.0;
    ds.J = 0.002;
    ds.aL = 10.0;
    ds.aT = 1.0;
    ds.aV = 0.1;
    ds.Kd = 1.9e-4;
    ds.he = he;
    ds.Dmn = 0.052;
    ds.rhob = 1800.0;
    ds.rhow = 1000.0;
    ds.tol = 1.0e-4;
    ds.dt = 73.0;
    ds.td = 1.0e5;
    ds.Q = 432.0 * 6.0 * 1000.0;
    ds.x = {25.0, 100.0, 800.0};
    ds.y = {0.0};
    ds.z = {0.0};
    return ds;
}

std::vector<double> wellTemperatures(const DataSet& ds) {
    StringSink discarded;
    ListingWriter listing(discarded);
    const DataSetSetup setup = setUpDataSet(ds, listing);
    WorkerPool pool(1);
    GridEvaluation g(ds, setup, RunOptions{}, pool);
    g.fillTables();
    g.computeOutput(ds.KEND);
    std::vector<double> C;
    for (std::size_t i = 0; i < ds.x.size(); ++i) {
        C.push_back(g.level(1).at(i, 0));
    }
    return C;
}

TEST(HeatExchange, VanishingExchangeRunsIntoTheRunWithout) {
    // he = 6.2e-8 m/d (the overall coefficient entered in m/s) gives a Biot
    // number of about 2e-5, whose first root lies below the first scan point.
    const std::vector<double> without = wellTemperatures(heatPumpDataSet(0.0));
    const std::vector<double> faint = wellTemperatures(heatPumpDataSet(6.2e-8));
    ASSERT_EQ(faint.size(), without.size());
    for (std::size_t i = 0; i < without.size(); ++i) {
        EXPECT_GT(without[i], 0.1) << "well " << i + 1; // the plume reaches every well
        EXPECT_NEAR(faint[i], without[i], 1.0e-3 * without[i]) << "well " << i + 1;
    }
}

} // namespace
} // namespace velmor
