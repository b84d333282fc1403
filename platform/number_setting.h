// Whole-number settings taken from environment variables (TYX_THREADS,
// TYX_MAX_INFLATED): a value that is not a number in range is not used, and
// the caller can say so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct NumberSetting {
    std::optional<std::string> text; // the variable's value, when it is set
    std::optional<uint64_t> value;   // the number, when the text is one in range
    // Set but not used.
    bool rejected() const { return text && !value; }
};

// The variable as a decimal number from `lowest` to `highest` (leading
// blanks and a plus sign allowed, nothing after the digits).
NumberSetting ReadNumberSetting(const char* name, uint64_t lowest, uint64_t highest);
