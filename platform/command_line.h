// The program's arguments in UTF-8. On POSIX they are the bytes main() was
// given; on Windows main()'s are in the ANSI code page, which cannot hold
// every file name, so they are taken from the wide command line instead.
#pragma once

#include <string>
#include <vector>

// The arguments, program name first.
std::vector<std::string> CommandLineArguments(int argc, char** argv);
