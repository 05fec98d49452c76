#pragma once
// The batch front end: the work of the window's commands without a window.
// In this order: load the project, apply the settings, take the measured
// points from a CSV file, run a model (as the Model command after OK),
// compare with the measured concentrations (as "Measured concentration"
// after OK), choose the display, compute the concentration over time at the
// wells (when the curves are asked for), then write the report, the grid
// file, the curves' CSV, the picture, the map files (GeoTIFF, contour
// layers) and the project. Once the settings are applied, the job says on
// standard error where the source or the grid reach outside a bounded
// aquifer, as the control-parameters dialog does after OK, and goes on.

#include <iostream>
#include <string>

#include "frontend/app/batch_options.h"

namespace wysk {

// Exit statuses of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Does the work of options. Messages that the window would show in a box
// go to errors, a listing asked for (--fields) to output. Returns the exit
// status.
int runBatch(const BatchOptions& options, std::ostream& errors, std::ostream& output = std::cout);

// The directory of the running program, where velmorw sits beside wysk.
std::string programDirectory();

} // namespace wysk
