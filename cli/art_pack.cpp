/*
 * Packs one sprite from art: PackArt makes the members and hands them to a callback that runs
 * PackOne, and the result becomes one PackOutcome. A failure outside PackOne gets its reason from
 * FailureText; a success gains the art's reads and error figures.
 */
#include "cli/art_pack.h"

#include "import/art_pack.h"
#include "platform/system_error.h"

namespace {

std::string FailureText(const ArtPackResult& art, const ArtOptions& options) {
    switch (art.status) {
    case ArtPackStatus::OverMaxError:
        return ErrorOverLimit(art.members, *options.maxError) + "; nothing was packed";
    case ArtPackStatus::NoTemporaryFolder:
        return "temporary folder " + art.reason + ": " + SystemErrorText(art.systemError);
    default:
        return art.reason;
    }
}

} // namespace

PackOutcome PackArtOne(const CreateValues& values, const ArtOptions& options, PackCheck check) {
    PackOutcome outcome;
    const ArtPackResult art = PackArt(values, options, [&](const CreateValues& members) {
        outcome = PackOne(members, check);
        return outcome.ok;
    });
    // PackFailed is let through to the next test because PackOne has already put its own reason
    // into the outcome.
    if (art.status != ArtPackStatus::Packed && art.status != ArtPackStatus::PackFailed) {
        outcome = PackOutcome();
        outcome.failure = FailureText(art, options);
        return outcome;
    }
    if (!outcome.ok)
        return outcome;
    outcome.reads = art.members.reads;
    outcome.notes = ErrorFigures(art.members);
    for (const ViewMembers& view : art.members.views)
        outcome.errors.push_back({view.error.largest, view.error.mean});
    return outcome;
}
