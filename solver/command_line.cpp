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

std::string solverUsage() {
    return "usage: velmorw\n"
           "  reads the deck vm1.dat in the current directory and writes the listing vm1.out\n"
           "  and the concentration file vm1.con there; it takes no arguments\n"
           "  VELMORW_THREADS=N sets the number of threads (the results do not change)\n"
           "usage: velmorw --help | --version\n"
           "Units: m, d, kg (kcal for heat, Ci for radionuclides); concentrations come out in\n"
           "mg/L = ppm (degrees C for heat, pCi/ml for radionuclides).\n";
}

} // namespace velmor
