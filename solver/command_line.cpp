/*
 * Turns the argument list into one action; an option counts only when it stands alone, so --help
 * followed by --version is refused.
 */
#include "solver/command_line.h"

namespace velmor {

SolverAction solverAction(const std::vector<std::string_view>& args) {
    if (args.empty()) {
        return SolverAction::Run;
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        return SolverAction::Help;
    }
    if (args.size() == 1 && args[0] == "--version") {
        return SolverAction::Version;
    }
    return SolverAction::Refuse;
}

} // namespace velmor
