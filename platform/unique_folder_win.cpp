/*
 * Tries random six-digit hex names until CreateDirectoryW makes a folder or the attempts run out.
 */
#include <cstdio>
#include <windows.h>

#include "platform/unique_file.h"
#include "platform/utf8_win.h"

bool CreateUniqueFolder(const std::string& parent, const std::string& prefix, std::string* path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        char digits[16];
        // Keeps 24 bits and pads with zeros: 0x1A2B3C4D gives 2B3C4D, 5 gives 000005.
        std::snprintf(digits, sizeof digits, "%06X", UniqueNumber() & 0xFFFFFF);
        std::string candidate = parent + prefix + digits;
        std::wstring wide;
        // Nonzero is an error code; success is 0.
        if (WidePath(candidate.c_str(), &wide))
            return false;
        if (CreateDirectoryW(wide.c_str(), nullptr)) {
            *path = candidate;
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}
