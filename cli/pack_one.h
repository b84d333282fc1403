// Packing one sprite for the pack command: the Create rules, the optional
// check first, and the reason in words when it fails.
#pragma once

#include <string>
#include <vector>

#include "container/create_paths.h"

struct PackOutcome {
    bool ok = false;
    bool unchanged = false;         // ok, and kept as it was: its depfile showed it current
    std::string output;             // the completed output path
    std::string failure;            // what to print when !ok (may span lines)
    std::vector<std::string> reads; // the member files read, in order
};

PackOutcome PackOne(const CreateValues& values, bool checkFirst);

// The output path pack would write for these values (for spotting two
// sprites of a batch that would write the same file).
std::string OutputPathOf(const CreateValues& values);
