/*
 * Draws random numbers for a file name until an exclusive create succeeds, giving up after a fixed
 * number of clashes.
 */
#include "platform/unique_file.h"

#include <cstdio>
#include <mutex>
#include <random>

#include "platform/file.h"

namespace {

constexpr int kAttempts = 100;

} // namespace

// Batches make names on several threads at once.
unsigned UniqueNumber() {
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    // Each draw changes the generator's state, so concurrent callers must take turns.
    std::lock_guard lock(mutex);
    return static_cast<unsigned>(generator());
}

bool CreateUniqueFile(const UniqueName& name, std::string* path) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%X", UniqueNumber());
        std::string candidate = name.folder + name.prefix + digits + name.ending;
        // Checked before creating, so a refusal leaves no file behind.
        if (candidate.size() > name.maxLength)
            return false;
        FileHandle file = FileCreateNew(candidate.c_str(), name.access);
        if (file != kNoFile) {
            FileClose(file);
            *path = candidate;
            return true;
        }
        // Any other error ends the loop at once, keeping the system error for the caller.
        if (LastSystemError() != kErrorFileExists)
            return false;
    }
    return false;
}
