// Wait and arrow cursor. Logic layers ask for a shape; the desktop program
// installs a hook that shows it. Without a hook nothing happens.
#pragma once

enum class CursorShape { Arrow, Wait };

using CursorHook = void (*)(CursorShape shape);

// Installs the hook (null removes it) and gives the previous one.
CursorHook SetCursorHook(CursorHook hook);

// Calls the hook on the calling thread. A hook that drives a window system
// wants its own thread, so the logic layers ask only from the thread that
// called them, never from pool workers.
void SetPlatformCursor(CursorShape shape);
