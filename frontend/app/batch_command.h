#pragma once
// The batch front end: the work of the window's commands without a window.
// In this order: load the project, apply the settings, take the measured
// points from a CSV file, run a model (as the Model command after OK),
// compare with the measured concentrations (as "Measured concentration"
// after OK), choose the display, then write the report, the grid file, the
// picture and the project.

#include <iosfwd>
#include <string>

#include "frontend/app/batch_options.h"

namespace wysk {

// Exit statuses of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Does the work of options. Messages that the window would show in a box
// go to errors. Returns the exit status.
int runBatch(const BatchOptions& options, std::ostream& errors);

// The directory of the running program, where velmorw sits beside wysk.
std::string programDirectory();

} // namespace wysk
