// Ctrl+C (and termination requests) during a long write: the files still
// being written are removed before the process ends, so no partial output is
// ever left. Work that must not stop half-way can defer the interrupt until
// it reaches a point where stopping is clean.
#pragma once

#include <string>

#include "platform/stale_files.h"

// Installs the handler (once; later calls do nothing): SIGINT, SIGTERM, SIGHUP
// and SIGPIPE on POSIX; Ctrl+C, Ctrl+Break and closing the console on Windows.
// The handler removes the watched files and then ends the process by the same
// signal, with its default action. Without it an interrupt ends the process
// the ordinary way.
void InstallInterruptCleanup();

// While it lives, `path` is removed when an interrupt arrives, and marked as
// this run's (platform/stale_files.h) so no other run takes it for a killed
// run's leftover. Paths of up to 4095 bytes, at most 256 at a time; beyond
// that the path is not watched.
class RemoveOnInterrupt {
public:
    explicit RemoveOnInterrupt(const std::string& path);
    ~RemoveOnInterrupt();
    RemoveOnInterrupt(const RemoveOnInterrupt&) = delete;
    RemoveOnInterrupt& operator=(const RemoveOnInterrupt&) = delete;

private:
    int m_slot;
    MarkInUse m_mark;
};

// While one lives, the first interrupt only sets InterruptRequested() and
// the work goes on; a second one ends the process at once (the watched
// files are removed first). Work that saw the request ends the process with
// EndByDeferredInterrupt() once it has stopped cleanly.
class DeferInterrupts {
public:
    DeferInterrupts();
    ~DeferInterrupts();
    DeferInterrupts(const DeferInterrupts&) = delete;
    DeferInterrupts& operator=(const DeferInterrupts&) = delete;
};

// True once an interrupt arrived while interrupts were deferred.
bool InterruptRequested();

// Ends the process by the deferred interrupt, as the handler would have ended
// it: the watched files are removed and the signal that came is raised again
// with its default action (STATUS_CONTROL_C_EXIT on Windows), so a shell sees
// the process killed by it. Does not return.
[[noreturn]] void EndByDeferredInterrupt();

// The exit status of a process ended by an interrupt: 130 as a POSIX shell
// gives it for SIGINT, STATUS_CONTROL_C_EXIT (0xC000013A) on Windows.
int InterruptedExitStatus();
