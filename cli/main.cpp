// tyxtool: packs, checks, lists, extracts, renders and exports TYX sprites
// from the command line, with the same rules as the desktop program.
#include "cli/command_line.h"
#include "platform/interrupt.h"

int main(int argc, char** argv) {
    // Ctrl+C removes any output still being written.
    InstallInterruptCleanup();
    return RunCommandLine(argc, argv);
}
