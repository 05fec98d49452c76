// Breakthrough curves at 100 wells and 50 times. Domenico-Robins is
// evaluated in process on the user-interface thread; the budget is 5 ms.
// VELMOR takes one observation-point run of the solver for all 50 times;
// beside it, for comparison, the same curves from one run per output time,
// which is what the series must not cost.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/model/breakthrough.h"
#include "frontend/model/project_state.h"
#include "frontend/model/series_times.h"
#include "frontend/model/solver_process_posix.h"
#include "frontend/model/velmor_series.h"

namespace {

constexpr int kWells = 100;
constexpr int kTimes = 50;

// 100 wells on a 10 x 10 pattern over the start-up plume, named by the
// project's numbering.
std::vector<wysk::ObservationWell> hundredWells() {
    wysk::ProjectState pattern;
    pattern.measuredCount = kWells;
    pattern.resizeMeasured();
    for (std::size_t k = 0; k < static_cast<std::size_t>(kWells); ++k) {
        pattern.measuredX[k] = 30.0f + 70.0f * static_cast<float>(k / 10);
        pattern.measuredY[k] = -20.0f + 4.5f * static_cast<float>(k % 10);
        pattern.measuredZ[k] = 0.0f;
    }
    return wysk::wellsFromProject(pattern);
}

void domenicoRobinsSeries(benchmark::State& run) {
    wysk::ProjectState state;
    const std::vector<wysk::ObservationWell> wells = hundredWells();
    const std::vector<float> times = wysk::seriesTimeValues({0.0f, 5475.0f, kTimes});
    for (auto _ : run) {
        const wysk::Breakthrough series = wysk::drBreakthrough(state, wells, times);
        benchmark::DoNotOptimize(series.wells.data());
    }
    run.SetItemsProcessed(run.iterations() * kWells * kTimes);
}
BENCHMARK(domenicoRobinsSeries)->Unit(benchmark::kMillisecond);

class ScratchDirectory {
public:
    ScratchDirectory()
        : path_((std::filesystem::temp_directory_path() / "wysk-bench-XXXXXX").string()) {
        ok_ = mkdtemp(path_.data()) != nullptr;
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool ok_ = false;
};

// times.count output times per solver run, runs solver runs in all.
void velmorSeries(benchmark::State& run, int runs) {
    ScratchDirectory directory;
    if (!directory.ok()) {
        run.SkipWithError("cannot create a scratch directory");
        return;
    }
    wysk::ProjectState state;
    state.solutionKind = wysk::kVelmor;
    const std::vector<wysk::ObservationWell> wells = hundredWells();
    const wysk::SolverSetup setup{VELMORW_PATH, directory.path()};
    const double step = 5475.0 / (kTimes - 1);
    for (auto _ : run) {
        for (int k = 0; k < runs; ++k) {
            // One run for all times, or one per time (each with the time
            // before it, since a series needs two).
            const wysk::SeriesTimes times =
                runs == 1 ? wysk::SeriesTimes{0.0f, 5475.0f, kTimes}
                          : wysk::SeriesTimes{static_cast<float>(k * step),
                                              static_cast<float>((k + 1) * step), 2};
            wysk::PosixSolverProcess process;
            const wysk::Result<wysk::Breakthrough> series =
                wysk::runVelmorSeries(state, wells, times, process, setup);
            if (!series) {
                run.SkipWithError(series.message().c_str());
                return;
            }
            benchmark::DoNotOptimize(series->wells.data());
        }
    }
    run.SetItemsProcessed(run.iterations() * kWells * kTimes);
}
BENCHMARK_CAPTURE(velmorSeries, oneRun, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(velmorSeries, runPerTime, kTimes - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
