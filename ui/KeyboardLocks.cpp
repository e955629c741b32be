/*
 * Reads the two locks from the X server as named XKB indicators, over the display connection Qt
 * already has.
 */
#include "KeyboardLocks.h"

#include <QGuiApplication>

// Xlib's macros (None, Bool, Status ...) clash with Qt's names, so it comes last.
#include <X11/XKBlib.h>

namespace {

bool indicatorOn(Display* display, const char* name) {
    Bool on = False;
    // True looks the name up without creating it; an unknown name gives 0, and the lock is then
    // reported as off.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0 || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}

} // namespace

std::optional<LockState> queryKeyboardLocks() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return std::nullopt;
    Display* display = x11->display();
    return LockState{indicatorOn(display, "Caps Lock"), indicatorOn(display, "Num Lock")};
}
