#pragma once
// The project report: grid window, the parameters of the model that produced
// the grid, the node coordinates, the measured wells with the error
// statistics, and the whole concentration table.

#include <string>

#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

// The report text, lines ended by "\n".
std::string formatReport(const ProjectState& state);

// Writes the report to path as a text file; a failure names the file.
Status writeReport(const ProjectState& state, const std::string& path);

} // namespace wysk
