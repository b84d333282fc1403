/*
 * Joins a folder and a name with at most one added separator, copying the last one the folder
 * already uses.
 */
#include "platform/join_path.h"

#include "platform/file.h"

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    const size_t last = folder.find_last_of(kPathSeparators);
    if (last == folder.size() - 1)
        return folder + name;
    return folder + (last == std::string::npos ? kNativeSeparator : folder[last]) + name;
}
