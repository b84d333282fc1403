/*
 * Reads and changes variables through the C library; a variable set to nothing gives an empty
 * string, not nullopt.
 */
#include <cstdlib>

#include "platform/environment.h"

std::optional<std::string> GetEnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool SetEnvironmentValue(const char* name, const std::optional<std::string>& value) {
    // The 1 lets setenv replace an existing value.
    return (value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name)) == 0;
}

std::vector<std::string> TempFolderVariables() {
    return {"TMPDIR"};
}
