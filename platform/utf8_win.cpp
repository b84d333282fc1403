/*
 * Converts text between UTF-8 and UTF-16 in two passes: one asks for the size, the next fills a
 * buffer of that size. WidePath builds on WideFromUtf8 and reports refusals as system error codes.
 */
#include "platform/utf8_win.h"

#include <windows.h>

bool WideFromUtf8(const char* utf8, std::wstring* wide) {
    wide->clear();
    // Empty input succeeds here; WidePath then refuses it.
    if (!*utf8)
        return true;
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    if (n <= 0)
        return false;
    wide->resize(static_cast<size_t>(n));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide->data(), n);
    wide->pop_back(); // the terminator
    return true;
}

unsigned long WidePath(const char* utf8, std::wstring* wide) {
    if (!utf8)
        return ERROR_INVALID_PARAMETER;
    if (!WideFromUtf8(utf8, wide))
        return ERROR_NO_UNICODE_TRANSLATION;
    if (wide->empty())
        return ERROR_PATH_NOT_FOUND;
    return wide->size() >= MAX_PATH ? ERROR_FILENAME_EXCED_RANGE : ERROR_SUCCESS;
}

std::string Utf8FromWide(const wchar_t* wide) {
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminator, so 1 means empty and 0 means failure; both give an empty
    // string.
    if (n <= 1)
        return {};
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}
