// wysk: contaminant-transport maps for contaminated-site assessment.
// "wysk --batch ..." does the work of the window's commands from the command
// line, without a display.

#include <iostream>
#include <string>
#include <vector>

#include "frontend/app/batch_command.h"
#include "frontend/app/batch_options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const wysk::ParsedCommandLine line = wysk::parseCommandLine(args);
    if (!line.error.empty()) {
        std::cerr << "wysk: " << line.error << "\n" << wysk::batchUsage();
        return wysk::kExitUsage;
    }
    if (line.options.help) {
        std::cout << wysk::batchUsage();
        return wysk::kExitSuccess;
    }
    if (!line.options.batch) {
        std::cerr << "wysk: the window is not part of this build; use wysk --batch\n"
                  << wysk::batchUsage();
        return wysk::kExitUsage;
    }
    return wysk::runBatch(line.options, std::cerr);
}
