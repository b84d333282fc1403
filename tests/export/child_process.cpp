/*
 * Runs a test body in a child process and reports how that process ended. On Windows the
 * constructor learns from an environment variable whether it is in the parent or in the restarted
 * child, and Run then either starts the child or executes the body. On POSIX Run forks, so both
 * sides share the folder chosen before the fork. The child leaves through _Exit, which skips
 * destructors and so keeps the folder for the parent to inspect.
 */
#include "child_process.h"

#include <cstdlib>

#include "platform/interrupt.h"

#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/environment.h"
#include "platform/utf8_win.h"
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifdef _WIN32

namespace {

constexpr const char* kFolderVariable = "TYX_TEST_CHILD_FOLDER";

ChildEnding RunSelf(const std::string& folder) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Without the filter the child would run the whole test program. Run must be called inside a
    // test, as current_test_info is null elsewhere.
    const std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring wideFilter;
    WideFromUtf8(filter.c_str(), &wideFilter);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + wideFilter;
    // Set before CreateProcessW, because the child inherits the environment as it is at that
    // moment.
    const fixtures::ScopedEnv handOver(kFolderVariable, folder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &child))
        return {};
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    const bool interrupted = static_cast<int>(code) == InterruptedExitStatus();
    return {interrupted, interrupted ? -1 : static_cast<int>(code)};
}

} // namespace

InterruptChild::InterruptChild() {
    if (std::optional<std::string> parent = GetEnvironmentValue(kFolderVariable)) {
        m_folder = *parent;
        return;
    }
    // An engaged m_dir marks the parent; Run tests for it.
    m_dir.emplace();
    m_folder = m_dir->file("");
}

ChildEnding InterruptChild::Run(const std::function<void(const std::string&)>& body) {
    if (m_dir)
        return RunSelf(m_folder);
    // A console of its own, which Ctrl+C events can be sent to (the test
    // runner may have given none).
    FreeConsole();
    AllocConsole();
    body(m_folder);
    std::_Exit(0);
}

void SendInterrupt() {
    const bool before = InterruptRequested();
    // Group 0 means every process on this console, which is why Run gives the child a console of
    // its own first.
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    for (int i = 0; i < 1000 && InterruptRequested() == before; ++i)
        Sleep(10);
}

#else

InterruptChild::InterruptChild() : m_dir(std::in_place) {
    m_folder = m_dir->file("");
}

ChildEnding InterruptChild::Run(const std::function<void(const std::string&)>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body(m_folder);
        std::_Exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ChildEnding ending;
    // Only death by SIGINT counts; a child that catches it and exits with a code is reported
    // through exitCode.
    ending.interrupted = WIFSIGNALED(status) && WTERMSIG(status) == SIGINT;
    if (WIFSIGNALED(status))
        ending.signal = WTERMSIG(status);
    if (WIFEXITED(status))
        ending.exitCode = WEXITSTATUS(status);
    return ending;
}

void SendInterrupt() {
    std::raise(SIGINT);
}

#endif
