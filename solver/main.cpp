// velmorw: the batch solver. No arguments; works in the current directory.
#include <iostream>
#include <string_view>
#include <vector>

#include "solver/command_line.h"
#include "solver/solver_help.h"
#include "solver/solver_main.h"

int main(int argc, char** argv) {
    switch (velmor::solverAction(std::vector<std::string_view>(argv + 1, argv + argc))) {
    case velmor::SolverAction::Run:
        return velmor::runSolver(std::cerr);
    case velmor::SolverAction::Help:
        std::cout << velmor::solverHelp();
        return 0;
    case velmor::SolverAction::Version:
        std::cout << "velmorw " VELMORW_VERSION "\n";
        return 0;
    case velmor::SolverAction::Refuse:
        break;
    }
    std::cerr << "velmorw: takes no arguments (the deck is vm1.dat in the current directory)\n"
              << velmor::solverHelp();
    return 2;
}
