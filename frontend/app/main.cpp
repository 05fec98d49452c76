// wysk: contaminant-transport maps for contaminated-site assessment.
// "wysk [PROJECT.wtf]" opens the window; "wysk --batch ..." does the work of
// the window's commands from the command line, without a display.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "frontend/app/batch_command.h"
#include "frontend/app/batch_options.h"
#include "frontend/app/window_usage.h"
#include "frontend/app/wysk_app.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const wysk::Result<wysk::BatchOptions> line = wysk::parseCommandLine(args);
    if (!line) {
        std::cerr << "wysk: " << line.message() << "\n"
                  << wysk::windowUsage() << wysk::batchUsage();
        return wysk::kExitUsage;
    }
    if (line->help) {
        std::cout << wysk::windowUsage() << wysk::batchUsage();
        return wysk::kExitSuccess;
    }
    if (line->version) {
        std::cout << "wysk " WYSK_VERSION "\n";
        return wysk::kExitSuccess;
    }
    if (line->batch) {
        return wysk::runBatch(*line, std::cerr);
    }
    if (!wysk::displayAvailable(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                std::getenv("QT_QPA_PLATFORM"))) {
        std::cerr << wysk::noDisplayMessage();
        return wysk::kExitUsage;
    }
    return wysk::CWyskApp::run(argc, argv, line->project);
}
