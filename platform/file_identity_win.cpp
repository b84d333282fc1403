#include <windows.h>

#include "platform/file_identity.h"
#include "platform/file_information_win.h"
#include "platform/utf8_win.h"

namespace {

// The volume and file index of an existing file or folder; false when it
// cannot be opened even without access rights.
bool VolumeAndIndex(const std::string& path, FileIdentity* identity) {
    std::wstring wide;
    if (WidePath(path.c_str(), &wide))
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!ReadFileInformation(wide, FILE_FLAG_BACKUP_SEMANTICS, &info))
        return false;
    identity->exists = true;
    identity->device = info.dwVolumeSerialNumber;
    identity->number = uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    return true;
}

} // namespace

FileIdentity IdentifyFile(const std::string& path) {
    FileIdentity identity;
    if (!VolumeAndIndex(path, &identity))
        identity.path = NormalPath(path);
    return identity;
}
