#pragma once
// The window program's side of the command line: its usage line, and
// whether there is a display to open the window on.

#include <string>

namespace wysk {

// The usage line of "wysk [PROJECT.wtf]", shown before the batch options.
std::string windowUsage();

// Whether the window can open: a display is named (DISPLAY or
// WAYLAND_DISPLAY not empty), or a platform is chosen (QT_QPA_PLATFORM, for
// example offscreen). Each argument is the variable's value, null when
// unset.
bool displayAvailable(const char* display, const char* waylandDisplay, const char* platform);

// What to do when there is no display: how to open the window, and how to do
// the work without one.
std::string noDisplayMessage();

} // namespace wysk
