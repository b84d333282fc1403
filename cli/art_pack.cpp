#include "cli/art_pack.h"

#include <filesystem>
#include <memory>

#include "platform/file.h"
#include "platform/interrupt.h"
#include "platform/system_error.h"
#include "platform/temp_folder.h"
#include "platform/unique_file.h"
#include "platform/utf8_path.h"

namespace {

// The temporary folder of one pack and everything in it, removed on every path.
struct TemporaryFolder {
    std::string path;
    ~TemporaryFolder() {
        if (path.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(PathFromUtf8(path), ignored);
    }
};

PackOutcome Failed(std::string failure) {
    PackOutcome outcome;
    outcome.failure = std::move(failure);
    return outcome;
}

} // namespace

PackOutcome PackArtOne(const CreateValues& values, const ArtOptions& options, PackCheck check) {
    ArtMembers members;
    std::string failure;
    if (!MakeArtMembers(values, options, &members, &failure))
        return Failed(failure);
    if (options.maxError) {
        const std::string over = ErrorOverLimit(members, *options.maxError);
        if (!over.empty())
            return Failed(over + "; nothing was packed");
    }
    TemporaryFolder folder;
    if (!CreateUniqueFolder(TempFolder(), "SCART", &folder.path)) {
        folder.path.clear();
        return Failed("temporary folder " + TempFolder() + ": " +
                      SystemErrorText(LastSystemError()));
    }
    std::vector<std::string> written;
    const bool wrote = WriteArtMembers(members, folder.path, &written, &failure);
    // A second Ctrl+C ends the process without unwinding: the members go then too.
    std::vector<std::unique_ptr<RemoveOnInterrupt>> watched;
    for (const std::string& path : written)
        watched.push_back(std::make_unique<RemoveOnInterrupt>(path));
    if (!wrote)
        return Failed(failure);
    CreateValues packed = values;
    packed.baseFileName = FirstImageMember(members, folder.path);
    packed.multipleViews = members.views.size() == 8;
    packed.numberCycles = members.cycles;
    packed.hasMask = true;
    packed.maskFile.clear();
    PackOutcome outcome = PackOne(packed, check);
    outcome.reads = members.reads;
    outcome.notes = ErrorFigures(members);
    for (const ViewMembers& view : members.views)
        outcome.errors.push_back({view.error.largest, view.error.mean});
    return outcome;
}
