#include "container/output_replace.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "container/buffered_engine.h"
#include "container/temp_name.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAttempts = 100;

// Creates a new empty file next to the output, exclusively (never through a
// link, never over a file of someone else), with the ordinary permissions of
// a new file. Empty string when none could be made.
std::string ReserveSibling(const std::string& outputPath) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%X.new", UniqueNumber());
        std::string candidate = outputPath + suffix;
        errno = 0;
        if (FILE* file = std::fopen(candidate.c_str(), "wbx")) {
            std::fclose(file);
            return candidate;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// A file that is overwritten keeps its permissions.
void KeepPermissions(const std::string& outputPath, const std::string& replacement) {
    std::error_code ec;
    fs::file_status old = fs::symlink_status(outputPath, ec);
    if (!ec && fs::is_regular_file(old))
        fs::permissions(replacement, old.permissions(), ec);
}

} // namespace

bool CompressOverOutput(const char* sourcePath, const char* outputPath, int level) {
    std::string sibling = ReserveSibling(outputPath);
    if (sibling.empty())
        return false;
    BufferedFileEngine engine;
    bool ok = engine.CompressFile(sourcePath, sibling.c_str(), level) == 1;
    std::error_code ec;
    if (ok) {
        KeepPermissions(outputPath, sibling);
        fs::rename(sibling, outputPath, ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove(sibling, ec);
    return ok;
}
