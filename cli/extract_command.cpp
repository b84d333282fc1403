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
#include "container/output_replace.h"
#include "platform/file.h"
#include "platform/interrupt.h"
#include "platform/join_path.h"
#include "platform/replace_file.h"
#include "platform/split_path.h"
#include "platform/system_error.h"
#include "platform/utf8_path.h"

namespace {

// One view gives NAME.JPG / NAME.BMP, several NAME_0k.JPG / NAME_0k.BMP. Records
// that reach past view 0 always get the suffix, so no two share a name.
bool UsesViewSuffix(const TyxHeader& header, const std::vector<MemberRecord>& records) {
    if (header.views > 1)
        return true;
    for (const MemberRecord& r : records)
        if (r.view > 0)
            return true;
    return false;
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

bool IsReplaceableTarget(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(PathFromUtf8(path), ec);
    return ec || !std::filesystem::exists(st) || std::filesystem::is_regular_file(st);
}

// The member goes to a new file beside its target, renamed over it once
// complete: a hard link already at the target is replaced, never written
// through, and an interrupted copy leaves no half member.
class MemberWriter {
public:
    MemberWriter(const std::string& target, std::ostream& err) : m_target(target), m_err(err) {}
    ~MemberWriter() {
        if (!m_sibling.empty())
            FileDelete(m_sibling.c_str());
    }
    MemberWriter(const MemberWriter&) = delete;
    MemberWriter& operator=(const MemberWriter&) = delete;

    ContainerStatus Write(InflatingReader& bytes, const MemberRecord& record) {
        if (!IsReplaceableTarget(m_target)) {
            m_err << "cannot create " << m_target
                  << ": it is a folder, link or device, not a file\n";
            return ContainerStatus{ContainerFault::MemberFileUnmade, 0};
        }
        m_sibling = ReserveSibling(m_target);
        if (m_sibling.empty())
            return Failed(ContainerStatus{ContainerFault::MemberFileUnmade, LastSystemError()});
        const RemoveOnInterrupt watch(m_sibling);
        const ContainerStatus copied = CopyRecordToFile(bytes, record, m_sibling.c_str());
        if (!copied.ok())
            return Failed(copied);
        if (!RenameOver(m_sibling.c_str(), m_target.c_str()))
            return Failed(ContainerStatus{ContainerFault::MemberFileUnmade, LastSystemError()});
        m_sibling.clear();
        return {};
    }

private:
    ContainerStatus Failed(const ContainerStatus& status) {
        if (status.fault == ContainerFault::MemberFileUnmade)
            m_err << "cannot create " << m_target << ": " << SystemErrorText(status.systemError)
                  << '\n';
        else
            m_err << "cannot write " << m_target << " completely\n";
        return status;
    }

    std::string m_target;
    std::ostream& m_err;
    std::string m_sibling;
};

} // namespace

// The container is read twice: once to check it whole, so a damaged one
// writes no member, then to copy the members out; nothing goes to the
// temporary folder.
int RunExtract(const ExtractOptions& options, std::ostream& out, std::ostream& err) {
    ContainerScan scan;
    if (!ScanContainerOrSay(options.file, &scan, err))
        return kExitFailed;
    if (!MakeFolder(options.folder, err))
        return kExitFailed;

    const std::string name = SplitPath(options.file).name;
    const bool suffixed = UsesViewSuffix(scan.header, scan.records);
    bool reported = false;
    auto extract = [&](const MemberRecord& record, InflatingReader& bytes) {
        const std::string path = JoinPath(options.folder, ExtractedName(name, suffixed, record));
        MemberWriter writer(path, err);
        const ContainerStatus status = writer.Write(bytes, record);
        reported = !status.ok();
        if (status.ok())
            out << path << '\n';
        return status;
    };
    ContainerScan copied;
    std::string error;
    if (!ScanContainerFile(options.file, &copied, &error, extract)) {
        if (!reported)
            err << error << '\n';
        return kExitFailed;
    }
    return kExitOk;
}
