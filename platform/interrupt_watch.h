// The part of the interrupt cleanup both sides share: the watched paths and
// the deferral. Only platform/interrupt_*.cpp and the Windows file layer use it.
#pragma once

// An interrupt arrived: false when it is deferred (the first one while
// DeferInterrupts lives, noted for InterruptRequested()), true when it is to
// end the process. Safe in a signal handler.
bool InterruptEndsProcess(int signal = 0);

// The signal of the first deferred interrupt (0 when none came).
int DeferredSignal();

// Calls `remove` with every watched path. Safe in a signal handler when
// `remove` is.
void ForEachWatchedPath(void (*remove)(const char* path));

// True while RemoveOnInterrupt watches exactly this path.
bool IsWatchedForInterrupt(const char* path);
