#include "frontend/app/lock_keys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Xlib's macros (Status, None, Bool, ...) would clash with names of Qt and of
// the project, so its headers come last and this file uses nothing else.
#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

namespace wysk {

#if QT_CONFIG(xcb)
namespace {

// The state of the keyboard indicator of this name; off when the keyboard
// map has no such indicator.
bool indicatorOn(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) {
        return false;
    }
    int index = 0;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, &index, &on, nullptr, nullptr)) {
        return false;
    }
    return on != False;
}

} // namespace
#endif

std::optional<LockKeys> readLockKeys() {
#if QT_CONFIG(xcb)
    auto* const x11 = qGuiApp == nullptr
                          ? nullptr
                          : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* const display = x11 == nullptr ? nullptr : x11->display();
    if (display == nullptr) {
        return std::nullopt;
    }
    return LockKeys{indicatorOn(display, "Caps Lock"), indicatorOn(display, "Num Lock"),
                    indicatorOn(display, "Scroll Lock")};
#else
    return std::nullopt;
#endif
}

} // namespace wysk
