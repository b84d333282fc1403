#include "platform/stale_files.h"

// Windows refuses to remove a file another process holds open, and each
// watched file is open while it is written; what a killed run leaves is not
// swept here yet.
MarkInUse::MarkInUse(const std::string&) {}

MarkInUse::~MarkInUse() = default;

int RemoveStaleFiles(const std::string&, const LeftoverPattern&, int) {
    return 0;
}
