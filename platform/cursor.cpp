#include "cursor.h"

#include <atomic>

namespace {
// Installed from one thread while another may be loading.
std::atomic<CursorHook> g_hook{nullptr};
} // namespace

CursorHook SetCursorHook(CursorHook hook) {
    return g_hook.exchange(hook);
}

void SetPlatformCursor(CursorShape shape) {
    if (CursorHook hook = g_hook.load())
        hook(shape);
}
