#include <atomic>
#include <windows.h>

#include "platform/interrupt.h"
#include "platform/interrupt_watch.h"
#include "platform/utf8_win.h"

namespace {

std::atomic<bool> g_installed{false};

// A watched file is open with delete sharing (see the file layer), so the
// name goes now and the file itself when the process ends.
void Delete(const char* path) {
    std::wstring wide;
    if (!WidePath(path, &wide))
        DeleteFileW(wide.c_str());
}

// Windows runs this on a thread of its own while the work goes on. The
// process then ends at once, without the run time's exit work, which could
// wait for a lock the interrupted work holds.
BOOL WINAPI OnControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    // Closing the console window cannot be deferred: the system ends the
    // process soon after.
    if (event != CTRL_CLOSE_EVENT && !InterruptEndsProcess())
        return TRUE;
    EndByDeferredInterrupt();
}

} // namespace

void InstallInterruptCleanup() {
    if (g_installed.exchange(true))
        return;
    SetConsoleCtrlHandler(OnControl, TRUE);
}

void EndByDeferredInterrupt() {
    ForEachWatchedPath(Delete);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(InterruptedExitStatus()));
    for (;;) // TerminateProcess does not return for the calling process
        Sleep(INFINITE);
}

// What Windows gives a console program ended by Ctrl+C (STATUS_CONTROL_C_EXIT).
int InterruptedExitStatus() {
    return static_cast<int>(0xC000013Au);
}
