// The observation-point integral with NGL 64 on a bounded width and depth
// with NMAX 1000: one point at one output time, and 100 points at one
// output time (one by one, directly, and as the run shares the quadrature
// and each distinct coordinate's factors among the wells).
#include "solver/numerics/point_quadrature.h"
#include "solver/numerics/time_integration.h"

#include "large_run_transport.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace velmor;

struct PointCase {
    TransportParams p;
    EigenData e;
    std::vector<double> xi, omega, q{1.0};
    std::vector<ObservationPoint> points;

    PointCase() : p(largeRunTransport()) {
        p.IDEPTH = 1;
        p.H = 10.0;
        e = boundedEigenData(p, 0.0);
        GLNODES(-1.0, 1.0, 64, xi, omega);
        for (int i = 0; i < 100; ++i) {
            points.push_back({5.0 + 2.0 * (i % 10), 30.0 + 4.0 * (i / 10), 0.5 + 0.05 * i});
        }
    }
};

const PointCase& pointCase() {
    static const PointCase c;
    return c;
}

void BM_PointIntOnePoint(benchmark::State& state) {
    const PointCase& c = pointCase();
    const double t = static_cast<double>(state.range(0));
    SeriesWarnings warnings;
    for (auto _ : state) {
        warnings.clear();
        benchmark::DoNotOptimize(POINTINT(c.points[37], t, static_cast<int>(t) + 1, c.p, c.e, c.xi,
                                          c.omega, c.q, warnings));
    }
}
BENCHMARK(BM_PointIntOnePoint)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

// All 100 points at t = 200 by the given evaluation of the integral.
template <class Integral> void hundredPoints(benchmark::State& state, Integral integral) {
    const PointCase& c = pointCase();
    const double t = 200.0;
    SeriesWarnings warnings;
    for (auto _ : state) {
        warnings.clear();
        double sum = 0.0;
        for (const auto& pt : c.points) {
            sum += integral(pt, t, 201, c.p, c.e, c.xi, c.omega, c.q, warnings);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_PointIntHundredPoints(benchmark::State& state) {
    hundredPoints(state, POINTINT);
}
BENCHMARK(BM_PointIntHundredPoints)->Unit(benchmark::kMillisecond);

void BM_PointIntHundredPointsDirect(benchmark::State& state) {
    // The reference: POINTTERM at every quadrature time in turn.
    hundredPoints(state, pointIntegralDirect);
}
BENCHMARK(BM_PointIntHundredPointsDirect)->Unit(benchmark::kMillisecond);

void BM_PointIntHundredWellsShared(benchmark::State& state) {
    // The run's way: the quadrature once, the factors at the 10 distinct x,
    // 10 distinct y and 100 distinct z, then each well's sum; the shapes of
    // the series kept from one output time to the next, as in a run.
    const PointCase& c = pointCase();
    const double t = 200.0;
    std::vector<std::vector<double>> X(10);
    std::vector<CoordinateFactors> y;
    std::vector<CoordinateFactors> z;
    for (int i = 0; i < 10; ++i) {
        y.emplace_back(c.points[static_cast<std::size_t>(10 * i)].y);
    }
    for (const auto& pt : c.points) {
        z.emplace_back(pt.z);
    }
    SeriesWarnings warnings;
    for (auto _ : state) {
        const PointQuadrature qd = pointQuadrature(t, c.p, c.e, c.xi, c.omega);
        for (std::size_t i = 0; i < 10; ++i) {
            xFactorsAt(qd, c.points[i].x, c.p, X[i]);
        }
        for (std::size_t b = 0; b < y.size(); b += coordinatesPerBlock) {
            yFactorsAt(qd, c.p, c.e, {},
                       std::span(y).subspan(b, std::min(coordinatesPerBlock, y.size() - b)));
        }
        for (std::size_t b = 0; b < z.size(); b += coordinatesPerBlock) {
            zFactorsAt(qd, c.p, c.e, {},
                       std::span(z).subspan(b, std::min(coordinatesPerBlock, z.size() - b)));
        }
        warnings.clear();
        double sum = 0.0;
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            sum += pointIntegralAt(qd, X[k % 10], y[k / 10], z[k], c.q[0], warnings);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PointIntHundredWellsShared)->Unit(benchmark::kMicrosecond);

} // namespace
