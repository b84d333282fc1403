/*
 * Reports the toggle state as unknown for whichever key is asked.
 */
#include "platform/lock_key_state.h"

std::optional<bool> SystemLockKeyOn(LockKey) {
    return std::nullopt;
}
