#pragma once
// A VELMOR run: the front end writes the deck vm1.dat in the start-up
// directory, starts the solver there, polls it every 100 ms until it ends or
// the user cancels, and reads vm1.con back into the grid (grid run) or into
// the calculated concentrations of the measured points (observation-point
// run, followed by the error statistics).
//
// The solver program and the directory come from the running installation,
// never from a project file: a project names paths only for its file format.
//
// A run that cannot be done as asked (a deck field too wide, a solver that
// does not start, fails, is cancelled, or leaves a missing or short vm1.con)
// keeps the previous grid and statistics and reports why, with whatever the
// solver wrote on its standard error.

#include <chrono>
#include <functional>
#include <string>

#include "frontend/model/deck_writer.h"
#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;
class SolverProcess;

// Where the solver runs.
struct SolverSetup {
    std::string program;          // the velmorw beside the front end
    std::string workingDirectory; // the start-up directory
    std::string deckPath() const { return workingDirectory + "/vm1.dat"; }
    std::string concentrationPath() const { return workingDirectory + "/vm1.con"; }
    std::string listingPath() const { return workingDirectory + "/vm1.out"; }
};

// Interval at which a running solver is polled.
inline constexpr std::chrono::milliseconds kSolverPollInterval{100};

// Called once per poll interval while the solver runs; returning false
// cancels the run. An empty function never cancels.
using SolverTick = std::function<bool()>;

// Steps before the solver starts: time steps, deck, and removal of an older
// vm1.con so that a solver writing nothing cannot pass old results off as
// new ones. On failure the state is unchanged.
Status prepareSolverRun(ProjectState& state, SolverRunKind kind, const SolverSetup& setup);

// Steps after the process has ended (or was cancelled): checks how it ended
// and reads vm1.con into the state.
Status collectSolverResults(ProjectState& state, SolverRunKind kind, const SolverSetup& setup,
                            const SolverProcess& process, bool cancelled);

// message, followed by what the solver wrote on its standard error, when it
// wrote anything.
std::string withSolverMessage(std::string message, const SolverProcess& process);

// The steps every run shares. writeSolverDeck writes the deck and removes an
// older results file, so that a solver writing nothing cannot pass old
// results off as new ones. finishSolverRun starts the solver, polls it every
// kSolverPollInterval until it ends or tick cancels it, and says how it
// ended: success only when it exited by itself with status 0.
Status writeSolverDeck(const std::string& deck, const SolverSetup& setup,
                       const std::string& resultsPath);
Status finishSolverRun(SolverProcess& process, const SolverSetup& setup, const SolverTick& tick);

// The whole run, polling process every kSolverPollInterval.
Status runVelmor(ProjectState& state, SolverRunKind kind, SolverProcess& process,
                 const SolverSetup& setup, const SolverTick& tick = {});

} // namespace wysk
