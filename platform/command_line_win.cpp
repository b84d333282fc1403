#include <windows.h>

#include <shellapi.h>

#include "platform/command_line.h"
#include "platform/utf8_win.h"

// Split by the same rules as the C run time splits argv (quotes, backslashes
// before a quote); main()'s own arguments stand in if that fails.
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i)
        args.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return args;
}
