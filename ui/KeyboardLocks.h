#pragma once

#include <optional>

struct LockState {
    bool capsLock = false;
    bool numLock = false;
};

// The keyboard's Caps Lock and Num Lock state, where the windowing system reports it
// (X11); nothing on platforms that do not.
std::optional<LockState> queryKeyboardLocks();
