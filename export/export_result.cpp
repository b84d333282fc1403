/*
 * Maps each export status to a fixed English phrase for messages. The phrases are string literals,
 * so the caller may keep the pointer and must not free it.
 */
#include "export/export_result.h"

const char* ExportStatusText(ExportStatus status) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new status without a phrase. The return after the switch serves values outside the
    // enumeration.
    switch (status) {
    case ExportStatus::Ok:
        return "done";
    case ExportStatus::InvalidArgument:
        return "nothing to draw with these sizes or options";
    case ExportStatus::TooLarge:
        return "the picture is too large";
    case ExportStatus::NoMask:
        return "the view has no mask";
    case ExportStatus::OutOfMemory:
        return "out of memory";
    case ExportStatus::FramesTooLarge:
        return "the frames would need more memory than the container's size allows";
    case ExportStatus::EncoderFailed:
        return "the picture could not be encoded";
    case ExportStatus::CannotCreate:
        return "cannot create the file";
    case ExportStatus::WriteFailed:
        return "cannot write the file";
    case ExportStatus::NotRegularFile:
        return "not a regular file";
    case ExportStatus::Unrepresentable:
        return "a file name a depfile cannot hold";
    case ExportStatus::NoWebPage:
        return "this program was built without the browser page";
    case ExportStatus::ReadFailed:
        return "cannot read the file";
    }
    return "unknown failure";
}
