#include "cursor.h"

namespace {
CursorHook g_hook = nullptr;
}

CursorHook SetCursorHook(CursorHook hook) {
    CursorHook previous = g_hook;
    g_hook = hook;
    return previous;
}

void SetPlatformCursor(CursorShape shape) {
    if (g_hook)
        g_hook(shape);
}
