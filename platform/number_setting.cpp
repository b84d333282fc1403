#include "platform/number_setting.h"

#include <cerrno>
#include <cstdlib>

#include "platform/environment.h"

NumberSetting ReadNumberSetting(const char* name, uint64_t lowest, uint64_t highest) {
    NumberSetting setting;
    setting.text = GetEnvironmentValue(name);
    if (!setting.text)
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
