/*
 * Checks that a path is no folder and opens for reading before the container layer sees it, then
 * words whatever fault the scan returns. The probe's handle is closed when the check returns, so
 * the scan works from the path again. Each step leaves its reason in `error`, and the variant for
 * commands prints it.
 */
#include "cli/open_container.h"

#include "container/fault_text.h"
#include "platform/system_error.h"

bool ScanContainerFile(const std::string& path, ContainerScan* scan, std::string* error,
                       const RecordVisitor& visit, ExtraRecords extra) {
    if (!CanOpenContainerFile(path, error))
        return false;
    const ContainerStatus status = ScanContainer(path.c_str(), scan, visit, extra);
    if (status.ok())
        return true;
    // These three faults concern the record table, so their text also draws on the header and end
    // position that the scan left in `scan`.
    switch (status.fault) {
    case ContainerFault::LengthCut:
    case ContainerFault::RecordCut:
    case ContainerFault::TooManyRecords:
        *error = RecordTableText(path, scan->header, status, scan->end);
        break;
    default:
        *error = ContainerFaultText(path, status);
    }
    return false;
}

bool ScanContainerOrSay(const std::string& path, ContainerScan* scan, std::ostream& err) {
    std::string error;
    if (ScanContainerFile(path, scan, &error))
        return true;
    err << error << '\n';
    return false;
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
