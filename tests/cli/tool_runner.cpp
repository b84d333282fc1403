#include "tool_runner.h"

#include <stdexcept>

#include "platform/file.h"
#include "tests/fixtures/fixtures.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/utf8_win.h"
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// The captured text with the system's line ends (CRLF on Windows) as \n.
std::string TakeFile(const std::string& path) {
    fixtures::Bytes bytes = fixtures::ReadFileBytes(path);
    FileDelete(path.c_str());
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += static_cast<char>(bytes[i]);
    return text;
}

#ifdef _WIN32

std::wstring Wide(const std::string& utf8) {
    std::wstring wide;
    if (!WideFromUtf8(utf8.c_str(), &wide))
        throw std::runtime_error("not UTF-8: " + utf8);
    return wide;
}

// The build hands the tests its own absolute paths (/work/...): made native
// (Z:\work\... under Wine), so that they are not taken for /options.
std::wstring NativeArgument(const std::string& arg) {
    std::wstring wide = Wide(arg);
    if (arg.size() < 2 || arg[0] != '/' || arg[1] == '/')
        return wide;
    wchar_t full[MAX_PATH];
    DWORD n = GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::wstring(full, n) : wide;
}

// One argument as the C run time's command-line parser takes it back apart:
// quoted, with backslashes doubled only before a quote.
std::wstring Quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

// A capture file the child inherits as its standard output or error.
HANDLE InheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + path);
    return file;
}

int RunChild(const std::vector<std::string>& args, const std::string& cwd,
             const std::string& outPath, const std::string& errPath) {
    HANDLE out = InheritableFile(outPath);
    HANDLE err = InheritableFile(errPath);
    std::wstring commandLine = Quoted(Wide(TYXTOOL_PATH));
    for (const std::string& a : args)
        commandLine += L" " + Quoted(NativeArgument(a));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION child{};
    // Wine now and then fails a start with ERROR_INTERNAL_ERROR when the
    // machine is loaded; the program never ran, so it is started again.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0)
            Sleep(200);
        started = CreateProcessW(Wide(TYXTOOL_PATH).c_str(), commandLine.data(), nullptr, nullptr,
                                 TRUE, 0, nullptr, Wide(cwd).c_str(), &startup, &child);
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR)
            break;
    }
    CloseHandle(out);
    CloseHandle(err);
    if (!started)
        throw std::runtime_error("CreateProcessW failed: " + std::to_string(GetLastError()));
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return static_cast<int>(status);
}

} // namespace

ToolRun RunTyxtool(const std::vector<std::string>& args, const std::string& cwd,
                   const std::string& captureDir) {
    const std::string outPath = captureDir + "/tool.out";
    const std::string errPath = captureDir + "/tool.err";
    ToolRun run;
    run.status = RunChild(args, cwd, outPath, errPath);
    run.out = TakeFile(outPath);
    run.err = TakeFile(errPath);
    return run;
}

#else

[[noreturn]] void RunChild(const std::vector<std::string>& args, const std::string& cwd,
                           const std::string& outPath, const std::string& errPath) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(cwd.c_str()) != 0)
        _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TYXTOOL_PATH));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TYXTOOL_PATH, argv.data());
    _exit(127);
}

} // namespace

ToolRun RunTyxtoolWritingTo(const std::vector<std::string>& args, const std::string& cwd,
                            const std::string& captureDir, const std::string& outputPath) {
    const std::string errPath = captureDir + "/tool.err";
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0)
        RunChild(args, cwd, outputPath, errPath);
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) != pid)
        throw std::runtime_error("waitpid failed");
    ToolRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.err = TakeFile(errPath);
    return run;
}

ToolRun RunTyxtool(const std::vector<std::string>& args, const std::string& cwd,
                   const std::string& captureDir) {
    const std::string outPath = captureDir + "/tool.out";
    ToolRun run = RunTyxtoolWritingTo(args, cwd, captureDir, outPath);
    run.out = TakeFile(outPath);
    return run;
}

#endif
