#pragma once
// What `velmorw --help` prints: how the program is run, its files and
// environment, and the most a deck may ask for. Any other use of the program
// ignores its arguments, as it always has (the front end starts it with
// none).

#include <string>

namespace velmor {

std::string solverHelp();

} // namespace velmor
