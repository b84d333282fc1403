#include "container/temp_name.h"

#include <cstring>
#include <string>

#include "container/format.h"
#include "platform/temp_folder.h"
#include "platform/unique_file.h"

namespace {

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

} // namespace

// The folder is kept as it is: on a case-sensitive system an upper-cased
// folder would be another folder.
char* MakeTempName(char* buffer, const char* ext) {
    if (!buffer)
        return nullptr;
    UniqueName name;
    name.folder = TempFolder();
    name.prefix = "SC";
    name.ending = NameEnding(ext);
    name.maxLength = kPathLimit - 1;
    std::string path;
    if (!CreateUniqueFile(name, &path))
        return nullptr;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return buffer;
}
