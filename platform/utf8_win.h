// UTF-8 at the edge of the Windows API: the logic layers speak UTF-8, the
// system's wide functions UTF-16. Windows only.
#pragma once

#include <string>

// The UTF-16 form of `utf8`; false (ERROR_NO_UNICODE_TRANSLATION) when it is
// not valid UTF-8.
bool WideFromUtf8(const char* utf8, std::wstring* wide);

// The wide form of a UTF-8 path, or the system error that refuses it: not
// UTF-8, empty, or longer than 259 characters (refused here the same way on
// every Windows, whether or not long paths are enabled there).
unsigned long WidePath(const char* utf8, std::wstring* wide);

// The UTF-8 form of a UTF-16 string.
std::string Utf8FromWide(const wchar_t* wide);
