#include "tool_runner.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/fixtures/fixtures.h"

namespace {

std::string TakeFile(const std::string& path) {
    fixtures::Bytes bytes = fixtures::ReadFileBytes(path);
    unlink(path.c_str());
    return std::string(bytes.begin(), bytes.end());
}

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

ToolRun RunTyxtool(const std::vector<std::string>& args, const std::string& cwd,
                   const std::string& captureDir) {
    const std::string outPath = captureDir + "/tool.out";
    const std::string errPath = captureDir + "/tool.err";
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0)
        RunChild(args, cwd, outPath, errPath);
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) != pid)
        throw std::runtime_error("waitpid failed");
    ToolRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.out = TakeFile(outPath);
    run.err = TakeFile(errPath);
    return run;
}
