#pragma once
// The project report: grid window, the parameters of the model that produced
// the grid, the node coordinates, the measured wells with the error
// statistics, and the whole concentration table.

#include <string>

namespace wysk {

struct ProjectState;

// The report text, lines ended by "\n".
std::string formatReport(const ProjectState& state);

// Writes the report to path as a text file. Returns an empty string on
// success, otherwise a message naming the file.
std::string writeReport(const ProjectState& state, const std::string& path);

} // namespace wysk
