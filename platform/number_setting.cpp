#include "platform/number_setting.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/environment.h"

NumberSetting ReadNumberSetting(const char* name, uint64_t lowest, uint64_t highest) {
    NumberSetting setting;
    setting.text = GetEnvironmentValue(name);
    if (!setting.text)
        return setting;
    // Plain decimal digits only: a sign or a space ("+3", " 4") is a typing
    // slip to be told about, not a number to take.
    if (setting.text->empty() || setting.text->find_first_not_of("0123456789") != std::string::npos)
        return setting;
    const char* text = setting.text->c_str();
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || n < 0)
        return setting;
    const uint64_t number = static_cast<uint64_t>(n);
    if (number >= lowest && number <= highest)
        setting.value = number;
    return setting;
}
