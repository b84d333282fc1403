// tyxtool's command line: every command and its options, and running the
// one that was given.
#pragma once

// Parses and runs; the exit status (exit_codes.h).
int RunCommandLine(int argc, char** argv);
