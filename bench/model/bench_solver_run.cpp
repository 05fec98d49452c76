// A VELMOR grid run of the start-up project as the Model command does it:
// deck written, the real solver started and polled, vm1.con read back, value
// range and contour levels computed. The budget from the command line, the
// whole program included, is 100 ms; time_batch.sh measures that.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/model/model_commands.h"
#include "frontend/model/project_state.h"
#include "frontend/model/solver_process_posix.h"

namespace {

void velmorGridRun(benchmark::State& run) {
    std::string directory = (std::filesystem::temp_directory_path() / "wysk-bench-XXXXXX").string();
    if (mkdtemp(directory.data()) == nullptr) {
        run.SkipWithError("cannot create a scratch directory");
        return;
    }
    const wysk::SolverSetup setup{VELMORW_PATH, directory};
    for (auto _ : run) {
        wysk::ProjectState state;
        wysk::PosixSolverProcess process;
        const wysk::Status result = wysk::runVelmorModel(state, process, setup);
        if (!result) {
            run.SkipWithError(result.message().c_str());
            break;
        }
        benchmark::DoNotOptimize(state.gridC.data());
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(velmorGridRun)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
