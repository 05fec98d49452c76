// Time superposition at grid nodes: the direct TIMEINT (x factor evaluated
// for every node and release step) against the tabulated path (x factor once
// per column and output time, read by every row and level).
//
// BM_TimeIntNode*: one node, N release steps. BM_GridIntegrals*: all time
// integrals of the large grid run (101 x 101 x 3 nodes, KEND 200, output
// every 20 steps, continuous extended source, bounded width), the y and z
// tables built once beforehand; the tabulated path runs on 1 or 2 threads,
// each thread taking whole grid columns.
#include "solver/numerics/direction_factors.h"
#include "solver/numerics/grid_tables.h"
#include "solver/numerics/time_integration.h"

#include "large_run_transport.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

using namespace velmor;

struct GridCase {
    int NX = 101, NY = 101, NZ = 3, KEND = 200, KBEGIN = 20, KINT = 20;
    TransportParams p;
    std::vector<double> x, y, z, q;
    EigenData e;
    FactorTable Ytab, Ztab;

    GridCase() : p(largeRunTransport()) {
        for (int i = 0; i < NX; ++i) {
            x.push_back(-20.0 + 2.0 * i);
        }
        for (int j = 0; j < NY; ++j) {
            y.push_back(1.0 * j);
        }
        z = {0.0, 1.0, 2.0};
        q.assign(static_cast<std::size_t>(KEND), 1.0);
        e = boundedEigenData(p, 0.0);
        SeriesWarnings warnings;
        Ytab = FactorTable(NY, KEND);
        Ztab = FactorTable(NZ, KEND);
        for (int s = 1; s <= KEND; ++s) {
            const double ts = (s - 1) * p.dt;
            for (int j = 1; j <= NY; ++j) {
                Ytab.at(j, s) = s == 1 ? Y0(y[j - 1], p) : yFactor(y[j - 1], ts, p, e, warnings);
            }
            for (int l = 1; l <= NZ; ++l) {
                Ztab.at(l, s) = s == 1 ? Z0(z[l - 1], p) : zFactor(z[l - 1], ts, p, e, warnings);
            }
        }
    }
    int outputs() const { return (KEND - KBEGIN + KINT) / KINT; }
};

const GridCase& gridCase() {
    static const GridCase g;
    return g;
}

void BM_TimeIntNodeDirect(benchmark::State& state) {
    const GridCase& g = gridCase();
    const int N = static_cast<int>(state.range(0));
    const double t = (N - 1) * g.p.dt;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TIMEINT(30.0, g.p, g.Ytab, g.Ztab, t, 50, 2, N, g.q));
    }
}
BENCHMARK(BM_TimeIntNodeDirect)->Arg(20)->Arg(200);

void BM_TimeIntNodeTabulated(benchmark::State& state) {
    // The x table is built once per column and output time and shared by
    // NY*NZ nodes, so its cost per node is 1/(NY*NZ) of building it.
    const GridCase& g = gridCase();
    const int N = static_cast<int>(state.range(0));
    const double t = (N - 1) * g.p.dt;
    const std::vector<double> xt = tabulateXFactor(30.0, g.p, t, N);
    std::vector<double> out(1);
    for (auto _ : state) {
        timeIntegralRowsFromTable(xt, g.p, g.Ytab, g.Ztab, t, 50, 50, 2, N, g.q, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_TimeIntNodeTabulated)->Arg(20)->Arg(200);

void BM_TabulateXFactor(benchmark::State& state) {
    const GridCase& g = gridCase();
    const int N = static_cast<int>(state.range(0));
    const double t = (N - 1) * g.p.dt;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tabulateXFactor(30.0, g.p, t, N));
    }
}
BENCHMARK(BM_TabulateXFactor)->Arg(200);

void BM_GridIntegralsDirect(benchmark::State& state) {
    const GridCase& g = gridCase();
    std::vector<double> C(static_cast<std::size_t>(g.NX * g.NY * g.NZ));
    for (auto _ : state) {
        int KT = g.KBEGIN;
        for (int o = 0; o < g.outputs(); ++o, KT += g.KINT) {
            const double t = (KT - 1) * g.p.dt;
            std::size_t n = 0;
            for (int i = 1; i <= g.NX; ++i) {
                for (int j = 1; j <= g.NY; ++j) {
                    for (int l = 1; l <= g.NZ; ++l) {
                        C[n++] = TIMEINT(g.x[i - 1], g.p, g.Ytab, g.Ztab, t, j, l, KT, g.q);
                    }
                }
            }
        }
        benchmark::DoNotOptimize(C.data());
    }
}
BENCHMARK(BM_GridIntegralsDirect)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GridIntegralsTabulated(benchmark::State& state) {
    const GridCase& g = gridCase();
    const int threads = static_cast<int>(state.range(0));
    std::vector<double> C(static_cast<std::size_t>(g.NX * g.NY * g.NZ));
    auto columns = [&](int first, int step, double t, int KT) {
        std::vector<double> rows(static_cast<std::size_t>(g.NY));
        for (int i = first; i <= g.NX; i += step) {
            const std::vector<double> xt = tabulateXFactor(g.x[i - 1], g.p, t, KT);
            for (int l = 1; l <= g.NZ; ++l) {
                timeIntegralRowsFromTable(xt, g.p, g.Ytab, g.Ztab, t, 1, g.NY, l, KT, g.q, rows);
                for (int j = 1; j <= g.NY; ++j) {
                    C[static_cast<std::size_t>(((i - 1) * g.NY + (j - 1)) * g.NZ + (l - 1))] =
                        rows[static_cast<std::size_t>(j - 1)];
                }
            }
        }
    };
    // Each thread takes every threads-th column for all output times.
    auto allOutputs = [&](int first) {
        int KT = g.KBEGIN;
        for (int o = 0; o < g.outputs(); ++o, KT += g.KINT) {
            columns(first, threads, (KT - 1) * g.p.dt, KT);
        }
    };
    for (auto _ : state) {
        std::vector<std::thread> pool;
        for (int w = 1; w < threads; ++w) {
            pool.emplace_back(allOutputs, 1 + w);
        }
        allOutputs(1);
        for (auto& th : pool) {
            th.join();
        }
        benchmark::DoNotOptimize(C.data());
    }
}
BENCHMARK(BM_GridIntegralsTabulated)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GridTablesDirect(benchmark::State& state) {
    // The y and z tables of the same run (series with NMAX 1000), node by node.
    for (auto _ : state) {
        GridCase g;
        benchmark::DoNotOptimize(g.Ytab.at(1, 1));
    }
}
BENCHMARK(BM_GridTablesDirect)->Unit(benchmark::kMillisecond);

void BM_GridTablesFilled(benchmark::State& state) {
    const GridCase& g = gridCase();
    FactorTable Ytab;
    FactorTable Ztab;
    SeriesWarnings warnings;
    for (auto _ : state) {
        warnings.clear();
        fillGridTables(g.y, g.z, g.KEND, g.p, g.e, Ytab, Ztab, warnings);
        benchmark::DoNotOptimize(Ytab.at(1, 1));
    }
}
BENCHMARK(BM_GridTablesFilled)->Unit(benchmark::kMillisecond);

} // namespace
