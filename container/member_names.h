// The names of a sprite's member files on disk, in container order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "container/result.h"

enum class MemberKind { Image, Mask };

struct MemberName {
    int view; // 0 to 7
    MemberKind kind;
    std::string path; // as composed (see ResolvePathIgnoringCase for the lookup)
};

// The naming rule of member files: `stem`, then for a sprite of several views
// "_0k" of view k (`view` < 0: none), then "." + `imageExtension` for an image
// or ".BMP" for a mask.
std::string MemberFileName(const std::string& stem, int view, MemberKind kind,
                           const std::string& imageExtension);

// The ending alone: "." + `imageExtension` or ".BMP".
std::string MemberFileEnding(MemberKind kind, const std::string& imageExtension);

// One view: base + "." + extension, then (with TYXF_MASK) maskPath or base +
// ".BMP". Several views: for k = 0..7 base + "_0k." + extension, then base +
// "_0k.BMP". Views must already be corrected to 1..8. Gives E_INVALIDARG when a
// name would exceed kMaxComposedPath (259 characters on Windows).
TyxResult ComposeMemberNames(const char* basePath, const char* extension, uint32_t flags,
                             int32_t views, const char* maskPath, std::vector<MemberName>* names);
