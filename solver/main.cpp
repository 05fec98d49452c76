// velmorw: the batch solver. No arguments; works in the current directory.
#include <string>
#include <string_view>
#include <vector>

#include "solver/command_line.h"
#include "solver/solver_help.h"
#include "solver/solver_main.h"
#include "solver/text_sink.h"

// Help and version text go to standard output with status 0, a refusal to standard error with
// status 2; a run returns runSolver's own status.
int main(int argc, char** argv) {
    velmor::DescriptorSink out(1);
    velmor::DescriptorSink errors(2);
    switch (velmor::solverAction(std::vector<std::string_view>(argv + 1, argv + argc))) {
    case velmor::SolverAction::Run:
        return velmor::runSolver(errors);
    case velmor::SolverAction::Help:
        out.write(velmor::solverHelp());
        return 0;
    case velmor::SolverAction::Version:
        // VELMORW_VERSION has to expand to a string literal, since it is joined to its neighbours
        // as adjacent literals.
        out.write("velmorw " VELMORW_VERSION "\n");
        return 0;
    case velmor::SolverAction::Refuse:
        break;
    }
    errors.write("velmorw: takes no arguments (the deck is vm1.dat in the current directory)\n" +
                 velmor::solverHelp());
    return 2;
}
