// Packing a sprite straight from its art, for tyxtool's pack and the Create
// dialog alike: the members are made in a temporary folder, packed by the
// caller's packer as member files are, and the folder goes on every path, so
// the container is an ordinary one (extracting and re-packing it gives the
// same bytes).
#pragma once

#include <functional>
#include <string>

#include "import/art_members.h"

enum class ArtPackStatus {
    Packed,
    ArtRefused,        // the art could not be read or encoded: `reason`
    OverMaxError,      // view `viewOver` is over options.maxError; nothing packed
    NoTemporaryFolder, // `reason` names the folder, `systemError` why
    MembersNotWritten, // `reason`
    PackFailed,        // the packer said no; the caller knows why
};

struct ArtPackResult {
    ArtPackStatus status = ArtPackStatus::ArtRefused;
    ArtMembers members; // what was read and made, as far as it got
    std::string reason;
    int systemError = 0;
    int32_t viewOver = -1;

    bool ok() const { return status == ArtPackStatus::Packed; }
};

// Packs `members`: the values name the members written (base file name, views,
// cycles, mask), the rest as the caller gave them. True when it packed.
using MemberPacker = std::function<bool(const CreateValues& members)>;

ArtPackResult PackArt(const CreateValues& values, const ArtOptions& options,
                      const MemberPacker& pack);
