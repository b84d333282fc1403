#include <windows.h>

#include "platform/file_information_win.h"
#include "platform/replace_file.h"
#include "platform/utf8_win.h"

namespace {

// More than one name for the same file: a rename would part them.
bool HasOtherLinks(const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION info;
    return ReadFileInformation(path, FILE_FLAG_OPEN_REPARSE_POINT, &info) &&
           info.nNumberOfLinks > 1;
}

} // namespace

// Windows has no owner to keep apart from the folder's inherited access, so
// a plain file is replaced by rename. A read-only file is written in place,
// which the system refuses: its attribute says it must not change. Folders
// and reparse points are likewise left to the open, which refuses them.
ReplaceMethod ChooseReplaceMethod(const char* path) {
    std::wstring wide;
    if (WidePath(path, &wide))
        return ReplaceMethod::InPlace; // the open that follows refuses it
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? ReplaceMethod::ByRename
                   : ReplaceMethod::InPlace;
    }
    const DWORD keep = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE;
    return (attributes & keep) || HasOtherLinks(wide) ? ReplaceMethod::InPlace
                                                      : ReplaceMethod::ByRename;
}

bool RenameOver(const char* from, const char* to) {
    std::wstring wideFrom, wideTo;
    return !WidePath(from, &wideFrom) && !WidePath(to, &wideTo) &&
           MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING);
}
