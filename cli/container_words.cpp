#include "cli/container_words.h"

#include <algorithm>

#include "container/format.h"
#include "platform/system_error.h"

std::string ContainerFaultText(const std::string& path, const ContainerStatus& status,
                               uint64_t dataSize) {
    const std::string because = SystemErrorText(status.systemError);
    switch (status.fault) {
    case ContainerFault::None:
        return path + " is fine";
    case ContainerFault::NullPath:
        return "no container was named";
    case ContainerFault::NoTempName:
        return "no temporary file could be made in the temporary folder";
    case ContainerFault::NotInflated:
        return path + " is not a TYX container: it is not a complete zlib stream";
    case ContainerFault::InflatedUnreadable:
        return "cannot read the inflated container of " + path + ": " + because;
    case ContainerFault::HeaderCut:
        if (dataSize >= sizeof kTyxMagic)
            return path + ": the container header is cut off after " +
                   std::to_string(std::min<uint64_t>(dataSize, kTyxHeaderSize)) + " of 47 bytes";
        [[fallthrough]];
    case ContainerFault::NotTyx:
        return path + " is not a TYX container: the inflated data does not start with \"TYX \"";
    case ContainerFault::LengthCut:
        return path + ": a member record is cut off inside its length";
    case ContainerFault::RecordCut:
        return path + ": a member record is cut off inside its bytes";
    case ContainerFault::MemberFileUnmade:
        return path + ": a member's temporary file could not be made: " + because;
    case ContainerFault::MemberFileWrite:
        return path + ": writing a member's temporary file failed";
    case ContainerFault::TooManyRecords:
        return path + " holds more records than any packer writes";
    }
    return "cannot read " + path;
}

std::string RecordTableText(const std::string& path, const ContainerStatus& status,
                            const RecordTableEnd& end) {
    const std::string name = path + ": member record " + std::to_string(end.index);
    switch (status.fault) {
    case ContainerFault::TooManyRecords:
        return path + " holds more than " + std::to_string(end.index) + " records";
    case ContainerFault::RecordCut:
        return name + " is cut off: it announces " + std::to_string(end.announced) + " bytes, " +
               std::to_string(end.left) + " follow";
    default:
        return name + " is cut off: its length is incomplete";
    }
}
