// A piece of a test run in a child process, for what ends a process (an
// interrupt). POSIX forks; Windows starts this test program again for the
// one test, with the parent's folder handed over in the environment.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tests/fixtures/fixtures.h"

struct ChildEnding {
    bool interrupted = false; // ended by an interrupt, as the system reports it
    int exitCode = -1;        // when it ended by itself
    int signal = 0;           // POSIX: the signal that ended it, if one did
};

class InterruptChild {
public:
    // In the parent a fresh temporary folder; in the child the parent's.
    InterruptChild();

    const std::string& folder() const { return m_folder; }
    // Parent only: the folder's entries.
    std::vector<std::string> entries() const { return m_dir->entries(); }

    // In the parent: runs `body` in a child and waits for its end. In the
    // child (Windows: the test started again): runs `body`, then ends with 0.
    ChildEnding Run(const std::function<void(const std::string& folder)>& body);

private:
    std::optional<fixtures::TempDir> m_dir;
    std::string m_folder;
};

// An interrupt as Ctrl+C gives it: SIGINT on POSIX, a console Ctrl+C event on
// Windows (whose handler runs on a thread of its own: this waits until it has
// either noted the interrupt or ended the process). Child only.
void SendInterrupt();
