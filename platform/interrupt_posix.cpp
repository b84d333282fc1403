/*
 * Removes the watched paths when SIGINT or SIGTERM is to end the process, then ends it through the
 * signal's default action.
 */
#include <atomic>
#include <csignal>
#include <unistd.h>

#include "platform/interrupt.h"
#include "platform/interrupt_watch.h"

namespace {

std::atomic<bool> g_installed{false};

void Unlink(const char* path) {
    unlink(path);
}

extern "C" void OnInterrupt(int signal) {
    if (!InterruptEndsProcess())
        return;
    ForEachWatchedPath(Unlink);
    // Restored first, or the raised signal would only enter this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void InstallInterruptCleanup() {
    if (g_installed.exchange(true))
        return;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

int InterruptedExitStatus() {
    return 128 + SIGINT;
}
