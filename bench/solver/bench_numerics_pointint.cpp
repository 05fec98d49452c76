// The observation-point integral with NGL 64 on a bounded width and depth
// with NMAX 1000: one point at one output time, and 100 points at one
// output time.
#include "solver/numerics/time_integration.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace velmor;

struct PointCase {
    TransportParams p;
    EigenData e;
    std::vector<double> xi, omega, q{1.0};
    std::vector<ObservationPoint> points;

    PointCase() {
        p.CASE = 2;
        p.IWIDTH = 1;
        p.W = 100.0;
        p.IDEPTH = 1;
        p.H = 10.0;
        p.NMAX = 1000;
        p.INSTANT = 1;
        p.x1 = 0.0;
        p.x2 = 10.0;
        p.y1 = 40.0;
        p.y2 = 60.0;
        p.z1 = 0.0;
        p.z2 = 2.0;
        p.u = 0.5;
        p.Dx = 1.0;
        p.Dy = 0.1;
        p.Dz = 0.01;
        p.dt = 1.0;
        p.td = 1000.0;
        computeYEigen(p, e);
        computeZEigen(p, 0.0, e);
        computeYSourceSeries(p, e);
        computeZSourceSeries(p, e);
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

void BM_PointIntHundredPoints(benchmark::State& state) {
    const PointCase& c = pointCase();
    const double t = 200.0;
    SeriesWarnings warnings;
    for (auto _ : state) {
        warnings.clear();
        double sum = 0.0;
        for (const auto& pt : c.points) {
            sum += POINTINT(pt, t, 201, c.p, c.e, c.xi, c.omega, c.q, warnings);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PointIntHundredPoints)->Unit(benchmark::kMillisecond);

void BM_PointIntHundredPointsDirect(benchmark::State& state) {
    // The reference: POINTTERM at every quadrature time in turn.
    const PointCase& c = pointCase();
    const double t = 200.0;
    SeriesWarnings warnings;
    for (auto _ : state) {
        warnings.clear();
        double sum = 0.0;
        for (const auto& pt : c.points) {
            sum += pointIntegralDirect(pt, t, 201, c.p, c.e, c.xi, c.omega, c.q, warnings);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PointIntHundredPointsDirect)->Unit(benchmark::kMillisecond);

} // namespace
