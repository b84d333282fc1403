// tyxtool: packs, checks, lists, extracts, renders and exports TYX sprites
// from the command line, with the same rules as the desktop program.
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/command_line.h"
#include "platform/interrupt.h"

int main(int argc, char** argv) {
    // Ctrl+C removes any output still being written.
    InstallInterruptCleanup();
    // UTF-8 on every system (main's own are in the ANSI code page on Windows).
    std::vector<std::string> args = CommandLineArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    return RunCommandLine(static_cast<int>(args.size()), pointers.data());
}
