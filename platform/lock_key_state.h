// The toggle state of the keyboard's lock keys, where the system itself keeps
// it (Windows). Where only the window system knows (X11), each state is
// unknown here and the desktop program asks the window system instead.
#pragma once

#include <optional>

enum class LockKey { Caps, Num, Scroll };

std::optional<bool> SystemLockKeyOn(LockKey key);
