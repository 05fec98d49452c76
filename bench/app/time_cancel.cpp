// How long Cancel in the progress box takes to end a running solver and
// close the box: from the click on Cancel to the return of the box's modal
// loop, with the solver's process ended and reaped. The budget is 200 ms.
//
// The solver is the real velmorw on a deck that keeps it busy for a good
// part of a second (a grid of 2000 x 2000 nodes, far beyond what the dialogs
// allow, but the solver runs the start-up project in milliseconds); each
// iteration starts it afresh, lets it compute for a moment and cancels it.

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "frontend/app/dialogs/simulation_progress_dlg.h"
#include "frontend/app/qt_solver_process.h"
#include "frontend/model/project_state.h"
#include "frontend/model/solver_run.h"

namespace {

using Clock = std::chrono::steady_clock;

// Cancel must end the solver and close the box within 200 ms.
constexpr double kBudgetSeconds = 0.200;

// A deck that takes velmorw far longer than one cancel.
wysk::ProjectState busySolverProject() {
    wysk::ProjectState s;
    s.nx = 2000;
    s.ny = 2000;
    return s;
}

void cancelRunningSolver(benchmark::State& run) {
    std::string directory = (std::filesystem::temp_directory_path() / "wysk-bench-XXXXXX").string();
    if (mkdtemp(directory.data()) == nullptr) {
        run.SkipWithError("cannot create a scratch directory");
        return;
    }
    const wysk::SolverSetup setup{VELMORW_PATH, directory};
    wysk::ProjectState project = busySolverProject();
    if (const wysk::Status prepared =
            wysk::prepareSolverRun(project, wysk::SolverRunKind::Grid, setup);
        !prepared) {
        run.SkipWithError(prepared.message().c_str());
        return;
    }
    double cancelSeconds = 0.0;
    for (auto _ : run) {
        wysk::QtSolverProcess solver;
        if (const wysk::Status started = solver.start(setup.program, setup.workingDirectory);
            !started) {
            run.SkipWithError(started.message().c_str());
            break;
        }
        // Past reading the deck, into the node loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        wysk::CSimulationProgressDlg box(solver, nullptr);
        Clock::time_point clicked;
        bool runningAtCancel = false;
        QTimer::singleShot(0, &box, [&] {
            runningAtCancel = !solver.poll(std::chrono::milliseconds(0));
            clicked = Clock::now();
            box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        box.exec();
        const Clock::time_point closed = Clock::now();
        if (!runningAtCancel || !box.cancelled() || !solver.poll(std::chrono::milliseconds(0))) {
            run.SkipWithError("the solver was not running at Cancel, or still runs after it");
            break;
        }
        const double seconds = std::chrono::duration<double>(closed - clicked).count();
        run.SetIterationTime(seconds);
        cancelSeconds += seconds;
    }
    // The mean cancel as a share of the 200 ms budget.
    if (run.iterations() > 0) {
        run.counters["of_budget"] =
            cancelSeconds / static_cast<double>(run.iterations()) / kBudgetSeconds;
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(cancelRunningSolver)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace
