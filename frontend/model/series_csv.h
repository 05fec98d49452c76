#pragma once
// The breakthrough series as a CSV file for a spreadsheet: a header line,
// then one row per well and time, the wells in their order and each well's
// times ascending:
//
//     well,x,y,z,time,concentration
//     MW-1,75,0,0,0,0
//     MW-1,75,0,0,111.73469,0.0012
//
// Numbers in their shortest form that reads back as the same 32-bit value,
// in the C locale; a well name holding a comma, a quote or a line break is
// quoted, its quotes doubled.

#include <string>

#include "frontend/model/breakthrough.h"
#include "frontend/model/result.h"

namespace wysk {

std::string formatSeriesCsv(const Breakthrough& series);

// Writes the file atomically: a failure leaves an existing file as it was.
Status writeSeriesCsv(const Breakthrough& series, const std::string& path);

} // namespace wysk
