#include "container/fault_text.h"

#include "platform/system_error.h"

namespace {

const char* FaultWords(ContainerFault fault) {
    switch (fault) {
    case ContainerFault::None:
        return "";
    case ContainerFault::NullPath:
        return "no file named";
    case ContainerFault::NoTempName:
        return "no temporary file could be made";
    case ContainerFault::NotInflated:
        return "compressed data damaged";
    case ContainerFault::InflatedUnreadable:
        return "inflated data unreadable";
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
    case ContainerFault::PicturesTooLarge:
        return "pictures too large for the file's size";
    }
    return "unreadable";
}

} // namespace

std::string ContainerFaultReason(const ContainerStatus& status) {
    std::string text = FaultWords(status.fault);
    if (!status.ok() && status.systemError != 0)
        text += std::string(": ") + SystemErrorText(status.systemError);
    return text;
}

std::string DamagedViewReason(int32_t view) {
    return "view " + std::to_string(view) + ": image damaged";
}
