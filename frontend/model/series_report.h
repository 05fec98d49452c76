#pragma once
// The report's section on the breakthrough series, after its fixed sections:
// per well the first time the concentration reaches the limit, the peak
// concentration and the time of the peak.
//
//   Concentration over time at the wells: VELMOR Solution, 50 times from 0.000 to 5475.000
//
//   Limit:    5.000e+000
//
//   Well                    X            Y            Z  First reached          Peak  Time of peak
//
//   MW-1               75.000        0.000        0.000       4106.250    6.000e+000      5475.000
//   MW-7              525.000        0.000        0.000          never    3.576e+002      5475.000
//
// The name column is 12 characters wide, or wider for a longer name.

#include <string>

#include "frontend/model/breakthrough.h"

namespace wysk {

// The section, lines ended by "\n"; empty without a limit or a series.
std::string formatExceedanceSection(const BreakthroughDisplay& display);

} // namespace wysk
