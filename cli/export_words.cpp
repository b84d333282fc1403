/*
 * Picks a sentence by export status, adding the system's reason where the status carries one and
 * the general status text for statuses without a sentence of their own.
 */
#include "cli/export_words.h"

#include "platform/system_error.h"

std::string ExportFailureText(const std::string& path, const ExportResult& result) {
    switch (result.status) {
    case ExportStatus::CannotCreate:
        return "cannot create " + path + ": " + SystemErrorText(result.systemError);
    case ExportStatus::WriteFailed:
        // A system error of 0 means there is no reason to quote, so the sentence ends at the path.
        return "cannot write " + path +
               (result.systemError ? std::string(": ") + SystemErrorText(result.systemError) : "");
    case ExportStatus::NotRegularFile:
        return "cannot write " + path + ": it is not a regular file";
    default:
        return "cannot write " + path + ": " + ExportStatusText(result.status);
    }
}
