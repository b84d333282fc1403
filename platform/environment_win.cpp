#include <cstdlib>
#include <windows.h>

#include "platform/environment.h"
#include "platform/utf8_win.h"

std::optional<std::string> GetEnvironmentValue(const char* name) {
    std::wstring wideName;
    if (!WideFromUtf8(name, &wideName))
        return std::nullopt;
    const wchar_t* value = _wgetenv(wideName.c_str());
    return value ? std::optional<std::string>(Utf8FromWide(value)) : std::nullopt;
}

// Both the C run time's copy (getenv) and the process's block (GetTempPathW
// and child processes read that one) are changed.
bool SetEnvironmentValue(const char* name, const std::optional<std::string>& value) {
    std::wstring wideName, wideValue;
    if (!WideFromUtf8(name, &wideName) || (value && !WideFromUtf8(value->c_str(), &wideValue)))
        return false;
    const bool set = value && !value->empty();
    return _wputenv_s(wideName.c_str(), set ? wideValue.c_str() : L"") == 0 &&
           SetEnvironmentVariableW(wideName.c_str(), set ? wideValue.c_str() : nullptr) != 0;
}

std::vector<std::string> TempFolderVariables() {
    return {"TMP", "TEMP"};
}
