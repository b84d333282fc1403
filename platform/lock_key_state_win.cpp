#include "platform/lock_key_state.h"

#include <windows.h>

namespace {

int VirtualKeyOf(LockKey key) {
    switch (key) {
    case LockKey::Caps:
        return VK_CAPITAL;
    case LockKey::Num:
        return VK_NUMLOCK;
    case LockKey::Scroll:
        return VK_SCROLL;
    }
    return 0;
}

} // namespace

std::optional<bool> SystemLockKeyOn(LockKey key) {
    // The low bit of GetKeyState is the key's toggle state.
    return (GetKeyState(VirtualKeyOf(key)) & 1) != 0;
}
