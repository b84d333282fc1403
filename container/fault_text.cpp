#include "container/fault_text.h"

#include "platform/system_error.h"
#include "platform/temp_folder.h"

namespace {

// A folder as people write it: without a trailing separator, unless it is
// the root.
std::string FolderForText(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

const char* FaultWords(ContainerFault fault) {
    switch (fault) {
    case ContainerFault::None:
        return "";
    case ContainerFault::NullPath:
        return "no file named";
    case ContainerFault::NoTempName:
    case ContainerFault::TempWrite:
        return "temporary folder";
    case ContainerFault::NotInflated:
        return "compressed data damaged";
    case ContainerFault::InflatedUnreadable:
        return "inflated data unreadable";
    case ContainerFault::NotCompressed:
    case ContainerFault::NotTyx:
        return "not a TYX container";
    case ContainerFault::HeaderCut:
        return "header cut short";
    case ContainerFault::LengthCut:
    case ContainerFault::RecordCut:
        return "member record cut short";
    case ContainerFault::MemberFileUnmade:
        return "member file could not be made";
    case ContainerFault::MemberFileWrite:
        return "member file could not be written";
    case ContainerFault::TooManyRecords:
        return "too many member records";
    case ContainerFault::InflatedTooLarge:
        return "inflates to more than the temporary space allowed";
    }
    return "unreadable";
}

} // namespace

std::string ContainerFaultReason(const ContainerStatus& status) {
    std::string text = FaultWords(status.fault);
    // The folder is named: a full or missing one is not the container's fault.
    if (status.fault == ContainerFault::NoTempName || status.fault == ContainerFault::TempWrite)
        text += " " + FolderForText(TempFolder());
    if (!status.ok() && status.systemError != 0)
        text += std::string(": ") + SystemErrorText(status.systemError);
    return text;
}

std::string PackFaultReason(const PackFault& fault) {
    std::string text;
    if (fault.place == PackFaultPlace::TempFolder)
        text = "temporary folder " + FolderForText(fault.path);
    else if (fault.place == PackFaultPlace::Output)
        text = fault.path;
    if (!text.empty() && fault.systemError != 0)
        text += ": " + SystemErrorText(fault.systemError);
    return text;
}

std::string DamagedViewReason(int32_t view) {
    return "view " + std::to_string(view) + ": image damaged";
}
