#include "platform/current_user.h"

#include <windows.h>

// The account name, which local named pipes may carry as it is.
std::string CurrentUserKey() {
    wchar_t name[257];
    DWORD size = sizeof name / sizeof name[0];
    if (!GetUserNameW(name, &size) || size == 0)
        return "user";
    // The size includes the terminating null, hence size - 1. This first call only measures the
    // output.
    int bytes = WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(size - 1), nullptr, 0,
                                    nullptr, nullptr);
    std::string text(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(size - 1), text.data(), bytes,
                            nullptr, nullptr);
    return text.empty() ? "user" : text;
}

// Each desktop session (console, remote desktop) has its own number.
std::string CurrentSessionText() {
    DWORD session = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session))
        return "session";
    return "session=" + std::to_string(session);
}
