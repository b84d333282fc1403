#include <cerrno>
#include <cstdlib>
#include <windows.h>

#include "platform/system_error.h"
#include "platform/utf8_win.h"

std::string SystemErrorText(int error) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = n && text ? std::wstring(text, n) : std::wstring();
    LocalFree(text);
    // The system's texts end in a period and a line end: a message goes on
    // after them.
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                             wide.back() == L'.'))
        wide.pop_back();
    return wide.empty() ? "system error " + std::to_string(error) : Utf8FromWide(wide.c_str());
}

// The C run time keeps the system's own code of a failed call in _doserrno
// and a translation in errno; a short write sets errno alone (ENOSPC).
int LastStreamError() {
    if (_doserrno)
        return static_cast<int>(_doserrno);
    switch (errno) {
    case 0:
        return 0;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case EACCES:
        return ERROR_ACCESS_DENIED;
    default:
        return ERROR_WRITE_FAULT;
    }
}

void ClearStreamError() {
    errno = 0;
    _doserrno = 0;
}
