#include "cli/open_container.h"

#include <algorithm>
#include <cstring>

namespace {

std::string Because(int systemError) {
    return std::strerror(systemError);
}

std::string OpenFailure(const InflatedContainer& container, const ContainerStatus& status,
                        const std::string& path) {
    switch (status.fault) {
    case ContainerFault::NoTempName:
        return "no temporary file could be made in the temporary folder";
    case ContainerFault::NotInflated:
        return path + " is not a TYX container: it is not a complete zlib stream";
    case ContainerFault::InflatedUnreadable:
        return "cannot read the inflated container: " + Because(status.systemError);
    case ContainerFault::HeaderCut:
        if (container.dataSize() >= sizeof kTyxMagic) {
            const uint64_t got = std::min<uint64_t>(container.dataSize(), kTyxHeaderSize);
            return "the container header is cut off after " + std::to_string(got) + " of 47 bytes";
        }
        [[fallthrough]];
    case ContainerFault::NotTyx:
        return "not a TYX container: the inflated data does not start with \"TYX \"";
    default:
        return "cannot read " + path;
    }
}

std::string TableFailure(const ContainerStatus& status, const RecordTableEnd& end) {
    const std::string name = "member record " + std::to_string(end.index);
    switch (status.fault) {
    case ContainerFault::TooManyRecords:
        return "the container holds more than " + std::to_string(end.index) + " records";
    case ContainerFault::RecordCut:
        return name + " is cut off: it announces " + std::to_string(end.announced) + " bytes, " +
               std::to_string(end.left) + " follow";
    default:
        return name + " is cut off: its length is incomplete";
    }
}

} // namespace

bool OpenContainer(const std::string& path, InflatedContainer* container,
                   std::vector<MemberRecord>* records, std::string* error) {
    if (IsFolder(path.c_str())) {
        *error = path + " is a folder, not a TYX container";
        return false;
    }
    {
        ScopedFile probe(FileOpenRead(path.c_str(), FileSharing::Read));
        if (!probe.valid()) {
            *error = "cannot open " + path + ": " + Because(LastSystemError());
            return false;
        }
    }
    ContainerStatus status = container->Open(path.c_str(), EngineOptions{});
    if (!status.ok()) {
        *error = OpenFailure(*container, status, path);
        return false;
    }
    RecordTableEnd end;
    status = container->ReadRecordTable(records, &end);
    if (!status.ok()) {
        *error = TableFailure(status, end);
        return false;
    }
    return true;
}
