// What Windows knows of an existing file, read through a handle opened with
// no access rights (so any file that exists can be asked about).
#pragma once

#include <windows.h>

#include <string>

// False when the path cannot be opened or the system gives no information.
// `flags` are CreateFileW's (FILE_FLAG_OPEN_REPARSE_POINT for a link's own).
bool ReadFileInformation(const std::wstring& path, DWORD flags, BY_HANDLE_FILE_INFORMATION* info);
