// The process's environment variables, names and values in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The value, or none when the variable is not set.
std::optional<std::string> GetEnvironmentValue(const char* name);

// Sets the variable, or removes it when `value` is none. On Windows an empty
// value removes it too (the system keeps no empty variables).
bool SetEnvironmentValue(const char* name, const std::optional<std::string>& value);

// The variables the temporary folder is taken from, first one first: TMPDIR,
// or TMP and TEMP on Windows.
std::vector<std::string> TempFolderVariables();
