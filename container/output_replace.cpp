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

// The output's folder with its separator, or empty for the working folder.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a new empty file in the output's folder, exclusively (never through
// a link, never over a file of someone else), with the ordinary permissions
// of a new file. Its name is short whatever the output's, so any output name
// the file system takes can be replaced. Empty string when none could be made.
std::string ReserveSibling(const std::string& outputPath) {
    const std::string folder = FolderOf(outputPath);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".tyx-%X.new", UniqueNumber());
        std::string candidate = folder + name;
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

// Only a regular file (or none) is replaced by renaming. Anything else is
// handed to the engine as it is: a FIFO or a device (/dev/null) is written in
// place, since renaming over it would replace the special file itself, and a
// symbolic link (/dev/stdout among them) or a folder is refused by the
// engine's open, as every file opened for writing refuses a link.
bool IsReplaceable(const char* path) {
    std::error_code ec;
    fs::file_status st = fs::symlink_status(path, ec);
    return ec || !fs::exists(st) || fs::is_regular_file(st);
}

} // namespace

bool CompressOverOutput(const char* sourcePath, const char* outputPath, int level) {
    if (!IsReplaceable(outputPath)) {
        BufferedFileEngine engine;
        return engine.CompressFile(sourcePath, outputPath, level) == 1;
    }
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
