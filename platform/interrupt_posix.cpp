#include <atomic>
#include <csignal>
#include <unistd.h>

#include "platform/interrupt.h"
#include "platform/interrupt_watch.h"

namespace {

std::atomic<bool> g_installed{false};

// A reader that quits (SIGPIPE) and a closed terminal (SIGHUP) end the
// process as surely as Ctrl+C does, so they clean up too.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void Unlink(const char* path) {
    unlink(path);
}

// Only async-signal-safe calls: the watched paths go, then the signal is
// delivered again with its default action so the parent sees how we ended.
[[noreturn]] void EndBySignal(int signal) {
    ForEachWatchedPath(Unlink);
    std::signal(signal, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
    _exit(128 + signal); // a default action that does not end the process
}

extern "C" void OnInterrupt(int signal) {
    if (!InterruptEndsProcess(signal))
        return;
    EndBySignal(signal);
}

} // namespace

void InstallInterruptCleanup() {
    if (g_installed.exchange(true))
        return;
    for (int signal : kSignals) {
        struct sigaction action = {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        // Every other signal of the set waits while one is handled, so two
        // quick ones cannot interleave the removal.
        for (int other : kSignals)
            sigaddset(&action.sa_mask, other);
        sigaction(signal, &action, nullptr);
    }
}

void EndByDeferredInterrupt() {
    const int signal = DeferredSignal();
    EndBySignal(signal ? signal : SIGINT);
}

int InterruptedExitStatus() {
    return 128 + SIGINT;
}
