#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "cli/commands.h"
#include "cli/container_reader.h"
#include "cli/exit_codes.h"
#include "container/loader.h"
#include "platform/split_path.h"

namespace {

// One view gives NAME.JPG / NAME.BMP, several NAME_0k.JPG / NAME_0k.BMP. Records
// that reach past view 0 always get the suffix, so no two share a name.
bool UsesViewSuffix(const InflatedContainer& container) {
    if (container.header().views > 1)
        return true;
    for (const MemberRecord& r : container.records())
        if (r.view > 0)
            return true;
    return false;
}

std::string MemberFileName(const std::string& name, bool suffixed, const MemberRecord& record) {
    std::string file = name;
    if (suffixed) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", record.view);
        file += suffix;
    }
    return file + (record.kind == MemberKind::Image ? ".JPG" : ".BMP");
}

bool MakeFolder(const std::string& folder, std::ostream& err) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        return true;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        err << "cannot create the folder " << folder << ": " << ec.message() << '\n';
        return false;
    }
    return true;
}

// A positive result is the system's reason the file could not be created; a
// negative one means the file was made but not completed, so it goes.
void ReportFailure(const std::string& path, TyxResult result, std::ostream& err) {
    if (result > 0) {
        err << "cannot create " << path << ": " << std::strerror(result) << '\n';
        return;
    }
    FileDelete(path.c_str());
    err << "cannot write " << path << " completely\n";
}

} // namespace

int RunExtract(const ExtractOptions& options, std::ostream& out, std::ostream& err) {
    InflatedContainer container;
    std::string error;
    if (!container.Open(options.file, &error)) {
        err << error << '\n';
        return kExitFailed;
    }
    if (!MakeFolder(options.folder, err))
        return kExitFailed;

    const std::string name = SplitPath(options.file).name;
    const bool suffixed = UsesViewSuffix(container);
    for (const MemberRecord& record : container.records()) {
        const std::string path =
            (std::filesystem::path(options.folder) / MemberFileName(name, suffixed, record))
                .string();
        // A failed seek has not touched `path`, which may be someone's file.
        if (!FileSeek(container.file(), record.offset)) {
            err << "cannot read the inflated container: " << std::strerror(LastSystemError())
                << '\n';
            return kExitFailed;
        }
        TyxResult result = ExtractMemberFile(container.file(), path.c_str());
        if (result != S_OK) {
            ReportFailure(path, result, err);
            return kExitFailed;
        }
        out << path << '\n';
    }
    return kExitOk;
}
