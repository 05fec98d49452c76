#pragma once
// Measured points from a spreadsheet: a CSV file with the columns x, y, z and
// the measured concentration, one well per line; empty lines are skipped.
//
// A first line that does not start with a number is a header naming the
// columns, in any order and whatever their case: x, y and z, optionally a
// well name (well, name or id), and the concentration (concentration, conc,
// c or measured, or else the one column left), optionally the time the
// sample was taken (t or time, in the time unit of the project).
// A unit may follow a name after '_', a blank or a bracket (X_m, "z (m)",
// TCE_ugL, t_d). Without a header the columns are x, y, z and the
// concentration, in this order, and a fifth column is the time.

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
    std::string well;     // empty when the file names no wells
    bool sampled = false; // the file gives the time of the sample
    float time = 0.0f;
};

// Reads the points of a CSV text; name is used in the messages. A failure is
// "FILE line N, column M: what is wrong" (a value that is not a number, is
// beyond the float range or is a non-detect such as <1), "FILE line N: ..."
// (a header that cannot be read, a wrong number of values, a well beyond the
// largest number the measured table holds), or "FILE: no measurement
// points".
Result<std::vector<MeasuredPoint>> parsePointsCsv(const std::string& text, const std::string& name);

// Reads the points of a CSV file.
Result<std::vector<MeasuredPoint>> readPointsCsv(const std::string& path);

// Makes points the measured points of the project: measuredCount and the five
// arrays follow the file, the calculated concentrations start at 0.
void replaceMeasuredPoints(ProjectState& state, const std::vector<MeasuredPoint>& points);

} // namespace wysk
