#include "frontend/model/solver_run.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "frontend/model/concentration_file.h"
#include "frontend/model/project_state.h"
#include "frontend/model/solver_process.h"
#include "frontend/model/statistics.h"
#include "frontend/model/text_file.h"

namespace wysk {

namespace {

SolverRunResult failure(std::string message) {
    return {false, std::move(message)};
}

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

SolverRunResult readGrid(ProjectState& s, const std::string& text, const std::string& name) {
    const std::size_t columns = static_cast<std::size_t>(s.nx);
    const std::size_t rows = static_cast<std::size_t>(s.ny);
    GridConcentrations grid = parseGridConcentrations(text, columns * rows, name);
    if (!grid.error.empty()) {
        return failure(grid.error);
    }
    s.resizeGrid();
    s.computeGridCoordinates();
    for (std::size_t k = 0; k < grid.values.size(); ++k) {
        s.gridC[k + 1] = grid.values[k];
    }
    s.scanConcentrationRange();
    s.computeContourLevels();
    return {true, {}};
}

SolverRunResult readPoints(ProjectState& s, const std::string& text, const std::string& name) {
    const std::size_t count = static_cast<std::size_t>(s.measuredCount);
    PointConcentrations points = parsePointConcentrations(text, count, name);
    if (!points.error.empty()) {
        return failure(points.error);
    }
    // The solver echoes each point's coordinates with three significant
    // digits only; the wells keep the coordinates the user gave them.
    for (std::size_t k = 0; k < count; ++k) {
        s.calculatedC[k] = points.points[k].c;
    }
    computeErrorStatistics(s);
    return {true, {}};
}

} // namespace

SolverRunResult prepareSolverRun(ProjectState& s, SolverRunKind kind, const SolverSetup& setup) {
    const TimeSteps steps = computeTimeSteps(s.simulationTime, s.timeStep);
    if (!steps.error.empty()) {
        return failure("The solver deck cannot be written: " + steps.error);
    }
    DeckText deck = formatDeck(s, kind, steps);
    if (!deck.error.empty()) {
        return failure(deck.error);
    }
    const std::string written = writeTextFile(setup.deckPath(), deck.text);
    if (!written.empty()) {
        return failure(written);
    }
    const std::string concentration = setup.concentrationPath();
    if (std::remove(concentration.c_str()) != 0 && errno != ENOENT) {
        return failure("Not able to remove the old " + concentration + ": " + std::strerror(errno));
    }
    s.beginStep = steps.beginStep;
    s.endStep = steps.endStep;
    s.timeStep = steps.timeStep;
    return {true, {}};
}

SolverRunResult collectSolverResults(ProjectState& s, SolverRunKind kind, const SolverSetup& setup,
                                     const SolverProcess& process, bool cancelled) {
    if (cancelled) {
        return failure("The simulation was cancelled; the previous results are kept.");
    }
    if (!process.succeeded()) {
        return failure(withSolverMessage("The solver failed (" + process.exitDescription() +
                                             "); the previous results are kept.",
                                         process));
    }
    const std::string name = setup.concentrationPath();
    const FileText file = readTextFile(name);
    if (!file.error.empty()) {
        return failure(withSolverMessage("The solver left no results (" + file.error +
                                             "); the previous results are kept.",
                                         process));
    }
    const SolverRunResult read =
        kind == SolverRunKind::Grid ? readGrid(s, file.text, name) : readPoints(s, file.text, name);
    if (!read.ok) {
        return failure(
            withSolverMessage(read.message + "; the previous results are kept.", process));
    }
    return read;
}

SolverRunResult runVelmor(ProjectState& s, SolverRunKind kind, SolverProcess& process,
                          const SolverSetup& setup, const SolverTick& tick) {
    const SolverRunResult prepared = prepareSolverRun(s, kind, setup);
    if (!prepared.ok) {
        return prepared;
    }
    const std::string started = process.start(setup.program, setup.workingDirectory);
    if (!started.empty()) {
        return failure("The solver could not be started: " + started);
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
