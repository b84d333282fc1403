#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/open_container.h"
#include "container/member_names.h"
#include "platform/join_path.h"
#include "platform/split_path.h"
#include "platform/system_error.h"
#include "platform/utf8_path.h"

namespace {

// One view gives NAME.JPG / NAME.BMP, several NAME_0k.JPG / NAME_0k.BMP. The
// records of a one-view header are view 0's alone (the reader refuses more),
// so no two share a name.
bool UsesViewSuffix(const TyxHeader& header) {
    return header.views > 1;
}

// Members come back under the names the packer reads them from.
std::string ExtractedName(const std::string& name, bool suffixed, const MemberRecord& record) {
    return MemberFileName(name, suffixed ? record.view : -1, record.kind, "JPG");
}

bool MakeFolder(const std::string& folder, std::ostream& err) {
    std::error_code ec;
    if (std::filesystem::is_directory(PathFromUtf8(folder), ec))
        return true;
    std::filesystem::create_directories(PathFromUtf8(folder), ec);
    if (ec) {
        err << "cannot create the folder " << folder << ": " << ec.message() << '\n';
        return false;
    }
    return true;
}

// A file that could not be made is reported with the system's reason; one
// that was made but not completed goes.
void ReportFailure(const std::string& path, const ContainerStatus& status, std::ostream& err) {
    if (status.fault == ContainerFault::MemberFileUnmade) {
        err << "cannot create " << path << ": " << SystemErrorText(status.systemError) << '\n';
        return;
    }
    FileDelete(path.c_str());
    err << "cannot write " << path << " completely\n";
}

} // namespace

int RunExtract(const ExtractOptions& options, std::ostream& out, std::ostream& err) {
    InflatedContainer container;
    std::vector<MemberRecord> records;
    std::string error;
    if (!OpenContainer(options.file, &container, &records, &error)) {
        err << error << '\n';
        return kExitFailed;
    }
    if (!MakeFolder(options.folder, err))
        return kExitFailed;

    const std::string name = SplitPath(options.file).name;
    const bool suffixed = UsesViewSuffix(container.header());
    for (const MemberRecord& record : records) {
        const std::string path = JoinPath(options.folder, ExtractedName(name, suffixed, record));
        // A failed seek has not touched `path`, which may be someone's file.
        if (!FileSeek(container.file(), record.offset)) {
            err << "cannot read the inflated container: " << SystemErrorText(LastSystemError())
                << '\n';
            return kExitFailed;
        }
        const ContainerStatus status = container.ExtractNext(path.c_str());
        if (!status.ok()) {
            ReportFailure(path, status, err);
            return kExitFailed;
        }
        out << path << '\n';
    }
    return kExitOk;
}
