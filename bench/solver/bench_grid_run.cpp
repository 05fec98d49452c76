// The grid run's evaluation (y and z tables, then every node at every output
// time) of the large grid run: 101 x 101 x 3 nodes, KEND 200, output every
// 20 steps, continuous extended source, bounded width. The direct
// single-threaded evaluation is the anchor; the fast path runs on 1 and 2
// threads. Listing and concentration file are left out: both write the same
// bytes (bench/solver/time_runs.sh times the whole runs).
#include "solver/data_set.h"
#include "solver/data_set_setup.h"
#include "solver/deck_reader.h"
#include "solver/grid_evaluation.h"
#include "solver/listing_writer.h"
#include "solver/text_sink.h"
#include "solver/worker_pool.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace velmor;

std::string realList(double first, double step, int count) {
    std::string text;
    char field[16];
    for (int k = 0; k < count; ++k) {
        std::snprintf(field, sizeof field, "%10.2f", first + step * k);
        text += field;
        if ((k + 1) % 8 == 0 || k + 1 == count) {
            text += '\n';
        }
    }
    return text;
}

// The data set of the large grid run (without the mode record).
std::string largeGridDataSet() {
    return "LARGE GRID RUN\n"
           "  101  101    3 1000   20  200   20    1    0    1    2    1    0    0\n"
           "      0.00    100.00      0.00     10.00     40.00     60.00      0.00      5.00\n"
           "      0.30     10.00   0.01000   5.00000   0.50000   0.05000   0.00000   0.00000\n"
           "   0.00000   0.00010   1600.00   1000.00   0.00010      5.00   2000.00   10.0000\n" +
           realList(0.0, 5.0, 101) + realList(0.0, 1.0, 101) + realList(0.0, 2.5, 3);
}

struct LargeGrid {
    DataSet ds;
    DataSetSetup setup;

    LargeGrid() {
        DeckReader deck(largeGridDataSet());
        ds = *readDataSet(deck, RunKind::grid);
        StringSink discarded;
        ListingWriter listing(discarded);
        setup = setUpDataSet(ds, listing);
    }
};

const LargeGrid& largeGrid() {
    static const LargeGrid grid;
    return grid;
}

void evaluate(const LargeGrid& g, const RunOptions& options, WorkerPool& pool) {
    GridEvaluation evaluation(g.ds, g.setup, options, pool);
    benchmark::DoNotOptimize(evaluation.fillTables());
    for (int KT = g.ds.KBEGIN; KT <= g.ds.KEND; KT += g.ds.KINT) {
        evaluation.computeOutput(KT);
    }
    benchmark::DoNotOptimize(evaluation.level(1).first);
}

void BM_LargeGridDirectSingleThread(benchmark::State& state) {
    const LargeGrid& g = largeGrid();
    WorkerPool pool(1);
    for (auto _ : state) {
        evaluate(g, RunOptions{1, true}, pool);
    }
}
BENCHMARK(BM_LargeGridDirectSingleThread)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LargeGridFastPath(benchmark::State& state) {
    const LargeGrid& g = largeGrid();
    const int threads = static_cast<int>(state.range(0));
    // The run's workers are started once, as velmorw starts them before it
    // reads the deck.
    WorkerPool pool(threads);
    for (auto _ : state) {
        evaluate(g, RunOptions{threads, false}, pool);
    }
}
BENCHMARK(BM_LargeGridFastPath)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The y and z tables alone, on 1 and 2 threads.
void BM_LargeGridTables(benchmark::State& state) {
    const LargeGrid& g = largeGrid();
    const int threads = static_cast<int>(state.range(0));
    WorkerPool pool(threads);
    for (auto _ : state) {
        GridEvaluation evaluation(g.ds, g.setup, RunOptions{threads, false}, pool);
        benchmark::DoNotOptimize(evaluation.fillTables());
    }
}
BENCHMARK(BM_LargeGridTables)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
