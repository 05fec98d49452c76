#pragma once
// The concentration grid as an ASCII grid file of the Surfer contouring
// program (keyword DSAA), so that the field can be contoured elsewhere:
//
//     DSAA
//               41          41            nodes along x, along y
//            0.000     750.000            x range
//          -50.000      50.000            y range
//            0.000   10000.000            concentration range
//       0.000e+000  1.000e+004 ...        rows of constant y from yMin up,
//                                         x from xMin to xMax, six per line

#include <string>

#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

// The node values row by row from y = yMin to y = yMax, each row from xMin to
// xMax, "%12.3e" each, a line break after every sixth value and at the end
// of each row. The report's concentration table has the same layout.
void appendConcentrationRows(std::string& text, const ProjectState& state);

// The whole grid file, lines ended by "\n".
std::string formatSurferGrid(const ProjectState& state);

// Writes the grid file to path as a text file; a failure names the file.
Status writeSurferGrid(const ProjectState& state, const std::string& path);

} // namespace wysk
