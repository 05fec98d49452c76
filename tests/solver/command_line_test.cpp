// velmorw runs only without arguments; --help and --version answer alone.
#include "solver/command_line.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

TEST(SolverCommandLine, RunsOnlyWithoutArguments) {
    struct Case {
        std::vector<std::string_view> args;
        SolverAction action;
    };
    // A flag is answered only when it is the sole argument, so two flags that are each accepted
    // alone are refused together. An empty string still counts as an argument and is refused; only
    // the empty list runs the solver.
    const Case cases[] = {
        {{}, SolverAction::Run},
        {{"--help"}, SolverAction::Help},
        {{"-h"}, SolverAction::Help},
        {{"--version"}, SolverAction::Version},
        {{"vm1.dat"}, SolverAction::Refuse},
        {{"--help", "--version"}, SolverAction::Refuse},
        {{"--version", "vm1.dat"}, SolverAction::Refuse},
        {{"-v"}, SolverAction::Refuse},
        {{""}, SolverAction::Refuse},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(solverAction(c.args), c.action) << ::testing::PrintToString(c.args);
    }
}

} // namespace
} // namespace velmor
