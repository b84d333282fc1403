/*
 * Fetches the temporary folder as UTF-8, empty on failure.
 */
#include <windows.h>

#include "platform/temp_folder.h"
#include "platform/utf8_win.h"

// GetTempPathW already ends the folder in a backslash.
std::string TempFolder() {
    wchar_t folder[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    // A result above MAX_PATH is the size needed, not a length written.
    if (n == 0 || n > MAX_PATH)
        return {};
    std::string utf8 = Utf8FromWide(folder);
    if (!utf8.empty() && utf8.back() != '\\' && utf8.back() != '/')
        utf8 += '\\';
    return utf8;
}
