// The state of the Caps Lock, Num Lock and Scroll Lock keys, where the
// window system (X11) or the system (Windows) can tell it; elsewhere each
// state is unknown.
#pragma once

#include <optional>

struct LockKeyState {
    std::optional<bool> caps, num, scroll; // empty: unknown
};

LockKeyState QueryLockKeys();

// Framework-free part for X11: the named keyboard indicator of `display`
// (an X11 Display*). False when the display has no such indicator.
bool QueryX11Indicator(void* display, const char* name, bool& on);
