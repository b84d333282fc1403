#include "platform/stale_files.h"

// The browser's file system lives in the worker's memory: no other process
// sees it and nothing in it outlives the worker, so there is nothing to mark
// or sweep, and a mark would cost every temporary file an open and a lock.
MarkInUse::MarkInUse(const std::string&) {}

MarkInUse::~MarkInUse() = default;

int RemoveStaleFiles(const std::string&, const LeftoverPattern&, int) {
    return 0;
}
