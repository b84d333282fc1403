/*
 * Appends six placeholders to the name and lets mkdtemp create the folder.
 */
#include <cstdlib>
#include <vector>

#include "platform/unique_file.h"

bool CreateUniqueFolder(const std::string& parent, const std::string& prefix, std::string* path) {
    std::string pattern = parent + prefix + "XXXXXX";
    // mkdtemp replaces the placeholders in place, so it needs a writable, terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        return false;
    *path = name.data();
    return true;
}
