/*
 * Turns fault codes and the numbers that come with them into short English text for messages.
 * ContainerFaultReason is the core: it takes fixed words for the fault, then adds the temporary
 * folder or the system's error where they apply. ContainerFaultText wraps that reason with the
 * file's path in front and a bracketed detail behind, while RecordTableText words its own sentence
 * from the place where the record walk stopped. Nothing is kept between calls, but the temporary
 * folder and the inflation limit are looked up each time a text needs them.
 */
#include "container/fault_text.h"

#include <algorithm>

#include "container/format.h"
#include "container/inflation_limit.h"
#include "platform/system_error.h"
#include "platform/temp_folder.h"

namespace {

// A folder as people write it: without a trailing separator, unless it is
// the root.
std::string FolderForText(std::string folder) {
    // "/tmp//" becomes "/tmp". The size test keeps a lone "/" and also stops back() from being
    // called on an empty string, which would be undefined.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

const char* FaultWords(ContainerFault fault) {
    // There is no default case, so a compiler that checks enum switches can point out a new fault
    // that has no words yet.
    switch (fault) {
    case ContainerFault::None:
        return "";
    case ContainerFault::NullPath:
        return "no file named";
    // These words are only half the phrase: ContainerFaultReason appends the folder, giving for
    // instance "temporary folder /tmp".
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
    case ContainerFault::PicturesTooLarge:
        return "pictures too large for the file's size";
    }
    // Reached only by a value that matches none of the cases above.
    return "unreadable";
}

} // namespace

std::string ContainerFaultReason(const ContainerStatus& status) {
    std::string text = FaultWords(status.fault);
    // The folder is named: a full or missing one is not the container's fault.
    if (status.fault == ContainerFault::NoTempName || status.fault == ContainerFault::TempWrite)
        text += " " + FolderForText(TempFolder());
    // A status without a fault keeps its empty text even if a system error number is still stored
    // in it.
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
    // With any other place the text is still empty, so the system error is dropped too rather than
    // printed after a bare colon.
    if (!text.empty() && fault.systemError != 0)
        text += ": " + SystemErrorText(fault.systemError);
    return text;
}

std::string DamagedViewReason(int32_t view) {
    return "view " + std::to_string(view) + ": image damaged";
}

namespace {

// What the reason leaves out, for someone fixing the file.
std::string Detail(ContainerFault fault, uint64_t headerBytes) {
    // Unlike FaultWords this has a default: an empty detail tells ContainerFaultText to leave out
    // the brackets.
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
        return "more than the header's views can hold";
    // The limit is asked for again here, so the text shows the setting at the time of the message,
    // not a number carried in the status.
    case ContainerFault::InflatedTooLarge:
        return "over " + std::to_string(MaxInflatedBytes()) +
               " bytes; TYX_MAX_INFLATED sets the limit";
    default:
        return "";
    }
}

} // namespace

// The desktop program's reason words, named by file, with the detail after.
std::string ContainerFaultText(const std::string& path, const ContainerStatus& status) {
    if (status.ok())
        return path + " is fine";
    if (status.fault == ContainerFault::NullPath)
        return "no container was named";
    const std::string text = path + ": " + ContainerFaultReason(status);
    const std::string detail = Detail(status.fault, status.headerBytes);
    // A header that stops after 12 bytes gives "a.tyx: header cut short (12 of 47 bytes)".
    return detail.empty() ? text : text + " (" + detail + ")";
}

std::string RecordTableText(const std::string& path, const TyxHeader& header,
                            const ContainerStatus& status, const RecordTableEnd& end) {
    const std::string name = path + ": member record " + std::to_string(end.index);
    switch (status.fault) {
    // Here end.index is printed as the number of records allowed, not as the position of a damaged
    // one: index 4 with 2 views reads "more than the 4 member records a view count of 2 can hold".
    case ContainerFault::TooManyRecords:
        return path + " holds more than the " + std::to_string(end.index) +
               " member records a view count of " + std::to_string(header.views) +
               " can hold; nothing is listed or extracted";
    case ContainerFault::RecordCut:
        return name + " is cut off: it announces " + std::to_string(end.announced) + " bytes, " +
               std::to_string(end.left) + " follow";
    // Meant for LengthCut, but any other fault would get this wording too, so callers should pass
    // only faults from the record walk.
    default:
        return name + " is cut off: its length is incomplete";
    }
}
