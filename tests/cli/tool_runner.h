// Runs the tyxtool binary as a child process and captures what it says.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    int status = -1; // exit status; 128 + signal when it was killed
    std::string out;
    std::string err;
};

// Runs tyxtool with `args` in the folder `cwd`; its output is captured
// through files in `captureDir`, which are removed again.
ToolRun RunTyxtool(const std::vector<std::string>& args, const std::string& cwd,
                   const std::string& captureDir);

#ifndef _WIN32
// The same with standard output sent to `outputPath` (/dev/full, say);
// `out` is then empty.
ToolRun RunTyxtoolWritingTo(const std::vector<std::string>& args, const std::string& cwd,
                            const std::string& captureDir, const std::string& outputPath);
#endif
