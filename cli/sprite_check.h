// The checks of check and pack --check: what is wrong with a sprite's member
// files and header values, each problem once, with a stable code for
// machines and a sentence for people.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/member_facts.h"
#include "container/member_names.h"

struct Problem {
    std::string code; // "member-missing", "mask-top-down", ...
    int view = -1;    // -1: the sprite as a whole
    std::string text; // names the file and the fault
};

// One view as found, for the report.
struct ViewFacts {
    int view = 0;
    std::string imagePath;
    ImageFacts image;
    std::optional<std::string> maskPath;
    std::optional<MaskFacts> mask;
};

struct SpriteReport {
    std::string subject; // the image or container checked
    int32_t cycles = 1;
    std::vector<ViewFacts> views;
    std::vector<Problem> problems;

    bool clean() const { return problems.empty(); }
};

// Reads every member named in `members` (container order, as ComposeMemberNames
// gives them) through InspectImage / InspectMask, keyed by view.
std::vector<ViewFacts> InspectMembers(const std::vector<MemberName>& members);

// The member checks on views already inspected: each member present,
// readable and undamaged; masks 4-bit, uncompressed, bottom-up and the size
// of their strip, without codes only a bug makes; every view the size of the
// first; the strip width a multiple of `cycles`. `label(view, kind)` names a
// member in the texts.
void CheckViews(SpriteReport& report);
