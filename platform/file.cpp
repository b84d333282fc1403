/*
 * Splits paths, finds existing files despite differences in case, and opens streams for writing.
 */
#include "platform/file.h"

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of(kPathSeparators);
    // The separator stays with the folder, so a/b.txt gives a/ here and b.txt from FileNameOf.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of(kPathSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ResolvePathIgnoringCase(const char* path) {
    std::string original = path ? path : "";
    if (original.empty() || PathExists(original.c_str()))
        return original;
    std::vector<std::string> matches = CaseInsensitiveMatches(original.c_str());
    // With several matches none is preferred, and the path comes back unchanged.
    return matches.size() == 1 ? matches.front() : original;
}

FILE* OpenWriteStream(const char* path, FileSharing sharing) {
    FileHandle file = FileCreateWrite(path, sharing);
    FILE* stream = OpenStream(file, "wb");
    // No stream took over the handle, so it is closed here.
    if (!stream)
        FileClose(file);
    return stream;
}
