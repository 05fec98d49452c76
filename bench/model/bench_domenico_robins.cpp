// The Domenico-Robins grid is evaluated on the user-interface thread without
// a progress indication, so the largest grid the dialog allows (100 x 100
// nodes) must stay well below what a user notices; the budget is 2 ms.

#include <benchmark/benchmark.h>

#include "frontend/model/domenico_robins.h"
#include "frontend/model/project_state.h"

namespace {

void domenicoRobinsGrid(benchmark::State& run) {
    wysk::ProjectState state;
    state.nx = static_cast<int>(run.range(0));
    state.ny = static_cast<int>(run.range(0));
    for (auto _ : run) {
        wysk::drEvaluateGrid(state);
        benchmark::DoNotOptimize(state.gridC.data());
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * state.nx * state.ny);
}
BENCHMARK(domenicoRobinsGrid)->Arg(41)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
