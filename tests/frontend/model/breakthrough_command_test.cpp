/*
 * Runs computeBreakthrough against a FakeSolver that records the program started, the deck at that
 * moment and the number of polls. This shows which solution kinds reach the external solver, that
 * the requested times go into a single deck, and that unusable requests are refused before
 * anything starts.
 */
#include <gtest/gtest.h>

#include "fake_solver.h"
#include "frontend/model/breakthrough_command.h"
#include "frontend/model/project_state.h"
#include "status_assertions.h"

namespace wysk {
namespace {

TEST(BreakthroughCommand, DomenicoRobinsNeedsNoSolver) {
    ScratchDirectory directory;
    FakeSolver solver;
    // The start-up project already uses the Domenico-Robins solution, so the kind is not set here.
    ProjectState state;
    const Result<Breakthrough> series = computeBreakthrough(
        state, wellsFromProject(state), {0.0f, 5475.0f, 5}, solver, {"velmorw", directory.path()});
    ASSERT_TRUE(succeeded(series));
    EXPECT_EQ(series->solutionKind, kDomenicoRobins);
    // No polls and an empty program name together show that the solver was neither started nor
    // waited for.
    EXPECT_EQ(solver.polls, 0);
    EXPECT_EQ(solver.startedProgram, "");
}

TEST(BreakthroughCommand, VelmorStartsTheSolverOnceForAllTimes) {
    ScratchDirectory directory;
    FakeSolver solver;
    solver.exitsWithSuccess = false; // the deck is what matters here
    ProjectState state;
    state.solutionKind = kVelmor;
    const Result<Breakthrough> series = computeBreakthrough(
        state, wellsFromProject(state), {0.0f, 5475.0f, 50}, solver, {"velmorw", directory.path()});
    // The failure is expected, because the fake reports an unsuccessful exit; the deck was
    // recorded at the start and can still be examined.
    EXPECT_FALSE(series.ok());
    EXPECT_EQ(solver.startedProgram, "velmorw");
    // One deck for the 50 times: steps 1 to 50, every step.
    EXPECT_EQ(solver.deckAtStart.substr(0, 5), "    1");
    // The inner search finds the first line break and the outer one the second, so integers is the
    // offset where the third line begins.
    const auto integers = solver.deckAtStart.find('\n', solver.deckAtStart.find('\n') + 1) + 1;
    // Skips 20 columns of that line and reads three numbers, each five columns wide: first step 1,
    // last step 50, every 1.
    EXPECT_EQ(solver.deckAtStart.substr(integers + 20, 15), "    1   50    1");
}

TEST(BreakthroughCommand, RefusesWhatGivesNoCurves) {
    ScratchDirectory directory;
    FakeSolver solver;
    ProjectState state;
    const Result<Breakthrough> noWells =
        computeBreakthrough(state, {}, {0.0f, 10.0f, 2}, solver, {"velmorw", directory.path()});
    ASSERT_FALSE(noWells.ok());
    EXPECT_EQ(noWells.message(), "There are no wells to follow over time.");
    // Start and end are both 0, so the 50 times would coincide.
    const Result<Breakthrough> noTimes = computeBreakthrough(
        state, wellsFromProject(state), {0.0f, 0.0f, 50}, solver, {"velmorw", directory.path()});
    ASSERT_FALSE(noTimes.ok());
    EXPECT_EQ(noTimes.message(), "The concentration over time needs other times: the end time "
                                 "must lie after the start time.");
    // Both requests used the same solver, so one check covers them.
    EXPECT_EQ(solver.startedProgram, "");
}

} // namespace
} // namespace wysk
