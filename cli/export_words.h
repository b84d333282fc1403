// An export step's failure as a sentence that names the file.
#pragma once

#include <string>

#include "export/export_result.h"

std::string ExportFailureText(const std::string& path, const ExportResult& result);
