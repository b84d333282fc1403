// One file an export writes, or why it could not, for the command to report.
#pragma once

#include <string>

#include "export/export_result.h"

struct ExportStep {
    std::string path;
    ExportResult result;
    std::string what;        // when result failed before a file: what was being drawn
    std::string reason = ""; // when set, the whole message of a failure
};
