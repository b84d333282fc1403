#include "cli/export_words.h"

#include <cstring>

std::string ExportFailureText(const std::string& path, const ExportResult& result) {
    switch (result.status) {
    case ExportStatus::CannotCreate:
        return "cannot create " + path + ": " + std::strerror(result.systemError);
    case ExportStatus::WriteFailed:
        return "cannot write " + path +
               (result.systemError ? std::string(": ") + std::strerror(result.systemError) : "");
    case ExportStatus::NotRegularFile:
        return "cannot write " + path + ": it is not a regular file";
    default:
        return "cannot write " + path + ": " + ExportStatusText(result.status);
    }
}
