/*
 * Runs either model and records the run as the last step. The in-process model prepares the grid
 * and its coordinates before evaluating, and takes the value range and contour levels from the new
 * concentrations afterwards.
 */
#include "frontend/model/model_commands.h"

#include "frontend/model/domenico_robins.h"
#include "frontend/model/project_state.h"

namespace wysk {

void runDomenicoRobinsModel(ProjectState& s) {
    s.resizeGrid();
    s.computeGridCoordinates();
    drEvaluateGrid(s);
    s.scanConcentrationRange();
    s.computeContourLevels();
    s.finishModelRun(kDomenicoRobins);
}

Status runVelmorModel(ProjectState& s, SolverProcess& process, const SolverSetup& setup,
                      const SolverTick& tick) {
    Status result = runVelmor(s, SolverRunKind::Grid, process, setup, tick);
    if (result) {
        s.finishModelRun(kVelmor);
    }
    return result;
}

} // namespace wysk
