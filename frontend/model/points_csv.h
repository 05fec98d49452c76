#pragma once
// Measured points from a spreadsheet: a CSV file with the columns x, y, z and
// the measured concentration, one well per line. A first line that does not
// start with a number is a header and is skipped; empty lines are skipped.

#include <string>
#include <vector>

#include "frontend/model/result.h"

namespace wysk {

struct ProjectState;

struct MeasuredPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float measured = 0.0f;
};

// Reads the points of a CSV text; name is used in the messages. A failure is
// "FILE line N: what is wrong", or "FILE: no measurement points".
Result<std::vector<MeasuredPoint>> parsePointsCsv(const std::string& text, const std::string& name);

// Reads the points of a CSV file.
Result<std::vector<MeasuredPoint>> readPointsCsv(const std::string& path);

// Makes points the measured points of the project: measuredCount and the five
// arrays follow the file, the calculated concentrations start at 0.
void replaceMeasuredPoints(ProjectState& state, const std::vector<MeasuredPoint>& points);

} // namespace wysk
