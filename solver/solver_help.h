#pragma once
// What `velmorw --help` prints: how the program is run, its files,
// environment and units, and the most a deck may ask for. The front end
// starts it without arguments; command_line.h says which it answers.

#include <string>

namespace velmor {

std::string solverHelp();

} // namespace velmor
