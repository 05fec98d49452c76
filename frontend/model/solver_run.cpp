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

namespace {

// The solver's own words, when it left any.
std::string withSolverMessage(std::string message, const SolverProcess& process) {
    const std::string text = process.standardError();
    if (!text.empty()) {
        message += "\nThe solver reported:\n" + text;
        while (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
    }
    return message;
}

Status readGrid(ProjectState& s, const std::string& text, const std::string& name) {
    const std::size_t columns = static_cast<std::size_t>(s.nx);
    const std::size_t rows = static_cast<std::size_t>(s.ny);
    const Result<std::vector<float>> grid = parseGridConcentrations(text, columns * rows, name);
    if (!grid) {
        return grid.status();
    }
    s.resizeGrid();
    s.computeGridCoordinates();
    for (std::size_t k = 0; k < grid->size(); ++k) {
        s.gridC[k + 1] = (*grid)[k];
    }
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
        s.calculatedC[k] = (*points)[k].c;
    }
    computeErrorStatistics(s);
    return Status();
}

} // namespace

Status prepareSolverRun(ProjectState& s, SolverRunKind kind, const SolverSetup& setup) {
    const Result<TimeSteps> steps = computeTimeSteps(s.simulationTime, s.timeStep);
    if (!steps) {
        return Status::failure("The solver deck cannot be written: " + steps.message());
    }
    const Result<std::string> deck = formatDeck(s, kind, *steps);
    if (!deck) {
        return deck.status();
    }
    const Status written = writeRunFile(setup.deckPath(), *deck);
    if (!written) {
        return written;
    }
    const std::string concentration = setup.concentrationPath();
    if (std::remove(concentration.c_str()) != 0 && errno != ENOENT) {
        return Status::failure("Not able to remove the old " + concentration + ": " +
                               std::strerror(errno));
    }
    s.beginStep = steps->beginStep;
    s.endStep = steps->endStep;
    s.timeStep = steps->timeStep;
    return Status();
}

Status collectSolverResults(ProjectState& s, SolverRunKind kind, const SolverSetup& setup,
                            const SolverProcess& process, bool cancelled) {
    if (cancelled) {
        return Status::failure("The simulation was cancelled; the previous results are kept.");
    }
    if (!process.succeeded()) {
        return Status::failure(withSolverMessage("The solver failed (" + process.exitDescription() +
                                                     "); the previous results are kept.",
                                                 process));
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

Status runVelmor(ProjectState& s, SolverRunKind kind, SolverProcess& process,
                 const SolverSetup& setup, const SolverTick& tick) {
    const Status prepared = prepareSolverRun(s, kind, setup);
    if (!prepared) {
        return prepared;
    }
    const Status started = process.start(setup.program, setup.workingDirectory);
    if (!started) {
        return Status::failure("The solver could not be started: " + started.message());
    }
    bool cancelled = false;
    while (!process.poll(kSolverPollInterval)) {
        if (tick && !tick()) {
            process.cancel();
            cancelled = true;
            break;
        }
    }
    return collectSolverResults(s, kind, setup, process, cancelled);
}

} // namespace wysk
