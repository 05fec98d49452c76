#pragma once
// The keyboard's Caps Lock, Num Lock and Scroll Lock states, which the
// status bar's indicator panes show.

#include <optional>

namespace wysk {

struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// The lock states as the window system reports them (the XKB indicators
// under X11); nothing where the platform does not report them, for example
// the offscreen platform or Wayland.
std::optional<LockKeys> readLockKeys();

} // namespace wysk
