#include "cli/open_container.h"

#include "cli/container_words.h"
#include "platform/system_error.h"

bool OpenContainer(const std::string& path, InflatedContainer* container,
                   std::vector<MemberRecord>* records, std::string* error, ExtraRecords extra) {
    if (!CanOpenContainerFile(path, error))
        return false;
    ContainerStatus status = container->Open(path.c_str(), EngineOptions{});
    if (!status.ok()) {
        *error = ContainerFaultText(path, status, container->dataSize());
        return false;
    }
    RecordTableEnd end;
    status = container->ReadRecordTable(records, &end, extra);
    if (!status.ok()) {
        *error = RecordTableText(path, container->header(), status, end);
        return false;
    }
    return true;
}

bool CanOpenContainerFile(const std::string& path, std::string* error) {
    if (IsFolder(path.c_str())) {
        *error = path + " is a folder, not a TYX container";
        return false;
    }
    // The engine cannot tell a missing file from a damaged one; this can.
    ScopedFile probe(FileOpenRead(path.c_str(), FileSharing::Read));
    if (!probe.valid()) {
        *error = "cannot open " + path + ": " + SystemErrorText(LastSystemError());
        return false;
    }
    return true;
}
