#include "platform/temp_folder.h"

#include <cstdlib>

namespace {

// The browser's file system is the worker's own memory, where the root is as
// private as /tmp and every lookup of a temporary path walks one folder less.
#ifdef __EMSCRIPTEN__
constexpr const char* kDefaultFolder = "/";
#else
constexpr const char* kDefaultFolder = "/tmp";
#endif

} // namespace

std::string TempFolder() {
    const char* env = std::getenv("TMPDIR");
    std::string folder = (env && *env) ? env : kDefaultFolder;
    if (folder.back() != '/')
        folder += '/';
    return folder;
}
