// Depfiles for Make and Ninja: the output depends on every file read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/export_result.h"

// One path spelled for a depfile: a space or '#' gets a backslash before it
// (and backslashes right before one are doubled, so they stay backslashes),
// '$' becomes "$$". False for a path that no depfile reader can take back
// exactly: empty, with a line break, or ending in a backslash.
bool EscapeDepfilePath(std::string_view path, std::string* escaped);

// "OUT: IN1 IN2 ...\n" with one input per continued line; inputs in the
// order given, each once. Unrepresentable when a path cannot be spelled.
ExportResult DepfileText(const std::string& output, const std::vector<std::string>& inputs,
                         std::string* text);

// The same text written to `depfilePath` so that it is replaced whole or not at all.
ExportResult WriteDepfile(const std::string& depfilePath, const std::string& output,
                          const std::vector<std::string>& inputs);

// Several outputs made by one step: "OUT1 OUT2: IN1 ...", as Make reads it
// and Ninja takes for the outputs of one build statement.
ExportResult DepfileText(const std::vector<std::string>& outputs,
                         const std::vector<std::string>& inputs, std::string* text);
ExportResult WriteDepfile(const std::string& depfilePath, const std::vector<std::string>& outputs,
                          const std::vector<std::string>& inputs);
