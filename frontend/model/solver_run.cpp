/*
 * Takes a solver run from project state to deck file, through the child process, and back from the
 * results file into the state. runVelmor chains the three stages and stops at the first Status
 * that is not a success. finishSolverRun offers the start, poll and end check alone, for a caller
 * that reads some other results file itself. State is assigned late on purpose: time steps after
 * the deck is on disk, results after the whole file has parsed.
 */
#include "frontend/model/solver_run.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "frontend/model/concentration_file.h"
#include "frontend/model/project_state.h"
#include "frontend/model/run_file.h"
#include "frontend/model/solver_process.h"
#include "frontend/model/statistics.h"

namespace wysk {

std::string withSolverMessage(std::string message, const SolverProcess& process) {
    const std::string text = process.standardError();
    // The trimming sits inside this branch, so a message without solver output comes back
    // untouched. Solver output usually ends in a line feed, which would leave a blank line at the
    // end of the report.
    if (!text.empty()) {
        message += "\nThe solver reported:\n" + text;
        while (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
    }
    return message;
}

namespace {

Status readGrid(ProjectState& s, const std::string& text, const std::string& name) {
    const std::size_t columns = static_cast<std::size_t>(s.nx);
    const std::size_t rows = static_cast<std::size_t>(s.ny);
    // Parsing into a local comes first: a short or malformed file returns below before resizeGrid
    // touches the grid that is still shown.
    const Result<std::vector<float>> grid = parseGridConcentrations(text, columns * rows, name);
    if (!grid) {
        return grid.status();
    }
    s.resizeGrid();
    s.computeGridCoordinates();
    for (std::size_t k = 0; k < grid->size(); ++k) {
        // File values count from 0 but gridC is filled from index 1, and slot 0 is not written
        // here. With nx = 3 and ny = 2, the values 0 to 5 land in gridC[1] to gridC[6].
        s.gridC[k + 1] = (*grid)[k];
    }
    // The range and the contour levels have to follow the copy, as they describe the new
    // concentrations.
    s.scanConcentrationRange();
    s.computeContourLevels();
    return Status();
}

Status readPoints(ProjectState& s, const std::string& text, const std::string& name) {
    const std::size_t count = static_cast<std::size_t>(s.measuredCount);
    const Result<std::vector<PointConcentration>> points =
        parsePointConcentrations(text, count, name);
    if (!points) {
        return points.status();
    }
    // The solver echoes each point's coordinates with three significant
    // digits only; the wells keep the coordinates the user gave them.
    for (std::size_t k = 0; k < count; ++k) {
        // calculatedC is not resized here, so it must already hold measuredCount entries.
        s.calculatedC[k] = (*points)[k].c;
    }
    computeErrorStatistics(s);
    return Status();
}

// How the solver ended: cancelled, failed, or exited by itself with status 0.
Status solverEnd(const SolverProcess& process, bool cancelled) {
    // Tested before succeeded(), because a solver stopped by cancel() would otherwise be reported
    // as one that failed.
    if (cancelled) {
        return Status::failure("The simulation was cancelled; the previous results are kept.");
    }
    if (!process.succeeded()) {
        return Status::failure(withSolverMessage("The solver failed (" + process.exitDescription() +
                                                     "); the previous results are kept.",
                                                 process));
    }
    return Status();
}

// Starts the solver and polls it until it ends or tick cancels it; true when
// it was cancelled.
Result<bool> pollSolver(SolverProcess& process, const SolverSetup& setup, const SolverTick& tick) {
    const Status started = process.start(setup.program, setup.workingDirectory);
    if (!started) {
        return Status::failure("The solver could not be started: " + started.message());
    }
    // poll() returns true once the process has ended. The tick runs after a poll that returned
    // false, so a solver that ends within the first interval never calls it.
    while (!process.poll(kSolverPollInterval)) {
        // The first test guards an empty std::function, which would throw when called.
        if (tick && !tick()) {
            process.cancel();
            return true;
        }
    }
    return false;
}

} // namespace

Status writeSolverDeck(const std::string& deck, const SolverSetup& setup,
                       const std::string& resultsPath) {
    const Status written = writeRunFile(setup.deckPath(), deck);
    if (!written) {
        return written;
    }
    // A results file that does not exist is the normal case on a first run, so ENOENT passes. Any
    // other error stops the run, since a leftover file could later be read as the new result.
    if (std::remove(resultsPath.c_str()) != 0 && errno != ENOENT) {
        return Status::failure("Not able to remove the old " + resultsPath + ": " +
                               std::strerror(errno));
    }
    return Status();
}

Status prepareSolverRun(ProjectState& s, SolverRunKind kind, const SolverSetup& setup) {
    const Result<TimeSteps> steps = computeTimeSteps(s.simulationTime, s.timeStep);
    if (!steps) {
        return Status::failure("The solver deck cannot be written: " + steps.message());
    }
    const Result<std::string> deck = formatDeck(s, kind, *steps);
    if (!deck) {
        return deck.status();
    }
    const Status written = writeSolverDeck(*deck, setup, setup.concentrationPath());
    if (!written) {
        return written;
    }
    // Reached once the deck is written and the old results are gone, so the earlier returns leave
    // these fields alone. They record the steps the deck was formatted with.
    s.beginStep = steps->beginStep;
    s.endStep = steps->endStep;
    s.timeStep = steps->timeStep;
    return Status();
}

Status collectSolverResults(ProjectState& s, SolverRunKind kind, const SolverSetup& setup,
                            const SolverProcess& process, bool cancelled) {
    // The exit is judged before the file is opened: a failed or cancelled solver may leave a
    // partly written results file.
    const Status ended = solverEnd(process, cancelled);
    if (!ended) {
        return ended;
    }
    const std::string name = setup.concentrationPath();
    const Result<std::string> file = readRunFile(name);
    if (!file) {
        return Status::failure(withSolverMessage("The solver left no results (" + file.message() +
                                                     "); the previous results are kept.",
                                                 process));
    }
    const Status read =
        kind == SolverRunKind::Grid ? readGrid(s, *file, name) : readPoints(s, *file, name);
    if (!read) {
        return Status::failure(
            withSolverMessage(read.message() + "; the previous results are kept.", process));
    }
    return read;
}

Status finishSolverRun(SolverProcess& process, const SolverSetup& setup, const SolverTick& tick) {
    const Result<bool> cancelled = pollSolver(process, setup, tick);
    // The Result's own truth says that the solver was started; the bool inside says whether it was
    // cancelled. Testing the Result alone for cancellation would be wrong.
    return cancelled ? solverEnd(process, *cancelled) : cancelled.status();
}

Status runVelmor(ProjectState& s, SolverRunKind kind, SolverProcess& process,
                 const SolverSetup& setup, const SolverTick& tick) {
    const Status prepared = prepareSolverRun(s, kind, setup);
    if (!prepared) {
        return prepared;
    }
    const Result<bool> cancelled = pollSolver(process, setup, tick);
    if (!cancelled) {
        return cancelled.status();
    }
    return collectSolverResults(s, kind, setup, process, *cancelled);
}

} // namespace wysk
