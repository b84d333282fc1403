// Packing one sprite for the pack command: the Create rules, the optional
// check first, and the reason in words when it fails.
#pragma once

#include <string>
#include <vector>

#include "cli/commands.h"
#include "container/create_paths.h"

// How far one view's JPEG strip is from the art it was made of, in 8-bit steps.
struct JpegErrorFigures {
    int32_t largest = 0;
    double mean = 0.0;
};

struct PackOutcome {
    bool ok = false;
    bool unchanged = false;         // ok, and kept as it was: its depfile showed it current
    std::string output;             // the completed output path
    std::string failure;            // what to print when !ok (may span lines)
    std::string warnings;           // the check's problems when packed anyway (lines)
    std::vector<std::string> reads; // the member files read, in order
    std::string notes;              // printed after packing unless quiet (art: the error figures)
    std::vector<JpegErrorFigures> errors; // per view, for a sprite packed from art
};

PackOutcome PackOne(const CreateValues& values, PackCheck check);

// For callers that choose between checking first (refusing on a problem) and
// not checking at all.
PackOutcome PackOne(const CreateValues& values, bool checkFirst);

// The output path pack would write for these values (for spotting two
// sprites of a batch that would write the same file).
std::string OutputPathOf(const CreateValues& values);
