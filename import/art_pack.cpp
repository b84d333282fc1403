#include "import/art_pack.h"

#include <filesystem>
#include <memory>
#include <vector>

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

// The values that pack the members in `folder` as member files.
CreateValues MemberValues(const CreateValues& values, const ArtMembers& members,
                          const std::string& folder) {
    CreateValues packed = values;
    packed.baseFileName = FirstImageMember(members, folder);
    packed.multipleViews = members.views.size() == 8;
    packed.numberCycles = members.cycles;
    // A given mask file is packed as it is; otherwise the mask made from the
    // art, unless the sprite has none.
    packed.hasMask = values.hasMask;
    if (!values.hasMask)
        packed.maskFile.clear();
    return packed;
}

} // namespace

ArtPackResult PackArt(const CreateValues& values, const ArtOptions& options,
                      const MemberPacker& pack) {
    ArtPackResult result;
    if (!MakeArtMembers(values, options, &result.members, &result.reason)) {
        result.status = ArtPackStatus::ArtRefused;
        return result;
    }
    if (options.maxError) {
        result.viewOver = ViewOverLimit(result.members, *options.maxError);
        if (result.viewOver >= 0) {
            result.status = ArtPackStatus::OverMaxError;
            return result;
        }
    }
    TemporaryFolder folder;
    if (!CreateUniqueFolder(TempFolder(), "SCART", &folder.path)) {
        folder.path.clear();
        result.status = ArtPackStatus::NoTemporaryFolder;
        result.reason = TempFolder();
        result.systemError = LastSystemError();
        return result;
    }
    std::vector<std::string> written;
    const bool wrote = WriteArtMembers(result.members, folder.path, &written, &result.reason);
    // A second Ctrl+C ends the process without unwinding: the members go then too.
    std::vector<std::unique_ptr<RemoveOnInterrupt>> watched;
    for (const std::string& path : written)
        watched.push_back(std::make_unique<RemoveOnInterrupt>(path));
    if (!wrote) {
        result.status = ArtPackStatus::MembersNotWritten;
        return result;
    }
    const bool packed = pack(MemberValues(values, result.members, folder.path));
    result.status = packed ? ArtPackStatus::Packed : ArtPackStatus::PackFailed;
    return result;
}
