/*
 * Puts container faults into sentences for the user. ContainerFaultText joins the path, the shared
 * reason and, where Detail has one, a remark in brackets. RecordTableText words a stopped walk
 * through the record table from the numbers in RecordTableEnd.
 */
#include "cli/container_words.h"

#include <algorithm>

#include "container/fault_text.h"
#include "container/format.h"
#include "container/inflation_limit.h"
#include "platform/system_error.h"

namespace {

// What the reason leaves out, for someone fixing the file.
std::string Detail(ContainerFault fault, uint64_t headerBytes) {
    switch (fault) {
    case ContainerFault::NotCompressed:
        return "not a zlib stream";
    case ContainerFault::NotInflated:
        return "not a complete zlib stream";
    case ContainerFault::NotTyx:
        return "the inflated data does not start with \"TYX \"";
    case ContainerFault::HeaderCut:
        return std::to_string(headerBytes) + " of " + std::to_string(kTyxHeaderSize) + " bytes";
    case ContainerFault::LengthCut:
        return "inside its length";
    case ContainerFault::RecordCut:
        return "inside its bytes";
    case ContainerFault::TooManyRecords:
        return "more than any packer writes";
    case ContainerFault::InflatedTooLarge:
        return "over " + std::to_string(MaxInflatedBytes()) +
               " bytes; TYX_MAX_INFLATED sets the limit";
    // An empty detail makes ContainerFaultText leave out the brackets.
    default:
        return "";
    }
}

} // namespace

// The desktop program's reason words, named by file, with the detail after.
std::string ContainerFaultText(const std::string& path, const ContainerStatus& status) {
    if (status.ok())
        return path + " is fine";
    // Answered before the path is used, as there is no name to put in front.
    if (status.fault == ContainerFault::NullPath)
        return "no container was named";
    const std::string text = path + ": " + ContainerFaultReason(status);
    const std::string detail = Detail(status.fault, status.headerBytes);
    return detail.empty() ? text : text + " (" + detail + ")";
}

std::string RecordTableText(const std::string& path, const ContainerStatus& status,
                            const RecordTableEnd& end) {
    const std::string name = path + ": member record " + std::to_string(end.index);
    switch (status.fault) {
    case ContainerFault::TooManyRecords:
        // Here the index serves as a count, so the sentence starts from the path and not from the
        // numbered record.
        return path + " holds more than " + std::to_string(end.index) + " records";
    case ContainerFault::RecordCut:
        return name + " is cut off: it announces " + std::to_string(end.announced) + " bytes, " +
               std::to_string(end.left) + " follow";
    // Takes LengthCut and whatever else arrives, so a new fault that stops the walk needs its own
    // case to avoid being told as an incomplete length.
    default:
        return name + " is cut off: its length is incomplete";
    }
}
