// Throughput of the solver's error function over the range where it is not
// clamped and a little beyond.
#include "solver/numerics/erf16.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_Erf16(benchmark::State& state) {
    std::vector<double> x(4096);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = -3.5 + 7.0 * static_cast<double>(i) / static_cast<double>(x.size());
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (double v : x) {
            sum += velmor::ERF16(v);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(x.size()));
}
BENCHMARK(BM_Erf16);

} // namespace
