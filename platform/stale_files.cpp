/*
 * Limits sweeps to one per folder and pattern, and builds the tool's own patterns.
 */
#include "platform/stale_files.h"

#include <mutex>
#include <set>

void RemoveStaleFilesOnce(const std::string& folder, const LeftoverPattern& pattern) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        std::lock_guard lock(mutex);
        // Noted before the sweep starts, so a second caller returns at once, even while the first
        // is still sweeping.
        if (!swept.insert(folder + '\n' + pattern.prefix + pattern.ending).second)
            return;
    }
    RemoveStaleFiles(folder, pattern, kStaleAfterSeconds);
}

LeftoverPattern TemporaryFilePattern() {
    return LeftoverPattern{"SC", 3, ""};
}

LeftoverPattern NewOutputPattern() {
    return LeftoverPattern{".tyx-", 3, ".new"};
}

LeftoverPattern PartialOutputPattern() {
    return LeftoverPattern{".tyx-", 4, ".part"};
}
