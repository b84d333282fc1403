/*
 * Opens a path just long enough to query it, sharing everything so that other programs' reads,
 * writes and deletes can go on.
 */
#include "platform/file_information_win.h"

bool ReadFileInformation(const std::wstring& path, DWORD flags, BY_HANDLE_FILE_INFORMATION* info) {
    HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // The result is held so that the handle is closed whether or not the query succeeded.
    const bool known = GetFileInformationByHandle(handle, info);
    CloseHandle(handle);
    return known;
}
