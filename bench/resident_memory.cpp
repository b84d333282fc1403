/*
 * Reads and resets the kernel's memory figures for this process through its /proc files.
 */
#include "bench/resident_memory.h"

#include <cstring>
#include <fstream>
#include <string>

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::stol(line.substr(length + 1));
    return -1;
}

bool ResetPeakResidentSize() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The flush forces the write out, so a refusal shows in the result.
    return static_cast<bool>(clear.flush());
}
