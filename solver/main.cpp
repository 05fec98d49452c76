// velmorw: the batch solver. No arguments; works in the current directory.
#include "solver/solver_main.h"

#include <iostream>

int main() {
    return velmor::runSolver(std::cerr);
}
