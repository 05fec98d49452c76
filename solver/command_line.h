#pragma once
// velmorw's arguments. The solver runs without any: it reads vm1.dat in the
// current directory. --help (solver_help.h) and --version answer and do
// nothing else; any other argument is refused, so that a mistyped option
// never starts a run that overwrites vm1.out and vm1.con.

#include <string_view>
#include <vector>

namespace velmor {

enum class SolverAction { Run, Help, Version, Refuse };

// args without the program name.
SolverAction solverAction(const std::vector<std::string_view>& args);

} // namespace velmor
