// velmorw: the batch solver. No arguments; works in the current directory.
#include "solver/solver_help.h"
#include "solver/solver_main.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << velmor::solverHelp();
        return 0;
    }
    return velmor::runSolver(std::cerr);
}
