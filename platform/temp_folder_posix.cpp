/*
 * Gives TMPDIR or /tmp, with a slash added where none ends it.
 */
#include "platform/temp_folder.h"

#include <cstdlib>

std::string TempFolder() {
    const char* env = std::getenv("TMPDIR");
    std::string folder = (env && *env) ? env : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}
