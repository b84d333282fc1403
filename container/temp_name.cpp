#include "container/temp_name.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "container/format.h"
#include "platform/file.h"
#include "platform/temp_folder.h"

namespace {

constexpr int kAttempts = 100;
constexpr size_t kExtensionChars = 4; // a dot and three letters

// The name part in place of ".TMP": at most four characters of `ext`. A
// separator would lead out of the temporary folder (the loader passes bytes
// from a container here), so it is replaced.
std::string NameEnding(const char* ext) {
    if (!ext)
        return ".TMP";
    std::string ending(ext, strnlen(ext, kExtensionChars));
    for (char& c : ending)
        if (c == '/' || c == '\\')
            c = '_';
    return ending;
}

// "SC", upper-case hex digits, the ending. The folder is kept as it is: on a
// case-sensitive system an upper-cased folder would be another folder.
std::string CandidateName(const std::string& folder, const char* ext) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X", UniqueNumber());
    return folder + "SC" + digits + NameEnding(ext);
}

} // namespace

// Clashes are still possible and handled by the exclusive create.
unsigned UniqueNumber() {
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<unsigned>(generator());
}

char* MakeTempName(char* buffer, const char* ext) {
    if (!buffer)
        return nullptr;
    std::string folder = TempFolder();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = CandidateName(folder, ext);
        if (path.size() >= static_cast<size_t>(kPathLimit))
            return nullptr;
        FileHandle file = FileCreateNew(path.c_str());
        if (file != kNoFile) {
            FileClose(file);
            std::memcpy(buffer, path.c_str(), path.size() + 1);
            return buffer;
        }
        if (LastSystemError() != EEXIST)
            return nullptr;
    }
    return nullptr;
}
