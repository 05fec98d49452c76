/*
 * Holds the texts the window program prints about its command line, and the test for a usable
 * display.
 */
#include "frontend/app/window_usage.h"

namespace wysk {

namespace {

// An empty variable counts as unset; the null test must come first, since the second one reads
// through the pointer.
bool set(const char* value) {
    return value != nullptr && *value != '\0';
}

} // namespace

std::string windowUsage() {
    return "usage: wysk [PROJECT.wtf]\n"
           "  opens the window, with the project when one is named (needs a display)\n";
}

// One value is enough, so a chosen platform passes without any display.
bool displayAvailable(const char* display, const char* waylandDisplay, const char* platform) {
    return set(display) || set(waylandDisplay) || set(platform);
}

std::string noDisplayMessage() {
    return "wysk: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
           "unset)\n"
           "  open the window in a desktop session, or under a virtual X server: xvfb-run wysk\n"
           "  or do the work without a window: wysk --batch [OPTIONS] [PROJECT.wtf]\n";
}

} // namespace wysk
