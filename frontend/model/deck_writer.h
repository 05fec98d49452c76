#pragma once
// The solver's input deck vm1.dat as the front end writes it for a grid run
// (mode 0) or an observation-point run (mode 1):
//
//     |    0|                                         TCE Contamination at X Site|
//     |   41   41    1 1000  100  101    1    1    0    0    2    0    0    0|   I5 fields
//     |      0.00      0.00      0.00      1.00    -12.50     12.50 ...|        geometry, F10.2
//     |      0.10     10.00   0.00100   1.00000 ...|                            aquifer
//     |   0.00000   0.00000   1600.00   1000.00   0.00010     54.75 ...|        transport, source
//     |      0.00     18.75 ... (8 per line)|                                   x nodes, y nodes, z
//
// The solver reads the integer and real records by column (5 and 10 columns
// per field), so a value printed wider than its field would shift every
// field after it. Such a deck is refused with the name of the field instead.
//
// The aquifer and transport lines keep every parameter's digits: a value
// whose fixed form would read back as another float and lose its fourth
// significant digit (a distribution coefficient of 6.4e-5 as 0.00006) is
// written as "%10.4E" ("6.4000E-05"; "%10.3E" when negative). Geometry, node
// coordinates and the z value stay in F10.2: centimetres are enough there.

#include <string>

#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

enum class SolverRunKind { Grid = 0, Points = 1 };

// The output time steps of a run and the time step size the deck carries.
struct TimeSteps {
    int beginStep = 0;
    int endStep = 0;
    float timeStep = 0.0f;
};

// beginStep = simulationTime / timeStep truncated toward zero, at most 100;
// endStep = beginStep + 1; the new timeStep = simulationTime * 0.01, so that
// the solver always reaches the simulation time in about a hundred steps.
// Fails when timeStep is not above 0 or the ratio gives no usable step.
Result<TimeSteps> computeTimeSteps(float simulationTime, float timeStep);

// The deck for the state with the given time steps in place of the state's,
// line ends as "\n". Fails with the first field that does not fit.
Result<std::string> formatDeck(const ProjectState& state, SolverRunKind kind,
                               const TimeSteps& steps);

} // namespace wysk
