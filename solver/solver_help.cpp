/*
 * Joins fixed usage lines with four limits converted from the constants of deck_limits.h, so that
 * a changed constant shows in the help by itself.
 */
#include "solver/solver_help.h"

#include "solver/deck_limits.h"

namespace velmor {

std::string solverHelp() {
    // The 99999, the largest number five columns hold, and the 2 GiB are typed into the text:
    // whoever changes those limits has to edit them here too.
    return "usage: velmorw   (no arguments; run it in a directory that holds vm1.dat)\n"
           "Reads the deck vm1.dat, writes the listing vm1.out and the concentrations vm1.con.\n"
           "Bad input stops it with one message naming the deck line and columns, exit status "
           "1.\n"
           "  VELMORW_THREADS=N    worker threads (default: the CPUs the process may use)\n"
           "  VELMORW_REFERENCE=1  evaluate every node directly on one thread\n"
           "Limits: counts of five columns (at most 99999: NX, NY, NZ, NMAX series terms,\n"
           "KEND time steps); all arrays of a data set together at most " +
           std::to_string(maxStoredValues) +
           " values (2 GiB);\n"
           "NGL at most " +
           std::to_string(maxGaussLegendrePoints) + " Gauss-Legendre points; NP at most " +
           std::to_string(maxObservationPoints) + " observation points;\nvm1.dat at most " +
           std::to_string(maxDeckBytes) + " bytes.\n";
}

} // namespace velmor
