#include "platform/current_user.h"

#include <cstdint>
#include <cstdio>

// FNV-1a: the text (display names, folders) is any length, the socket name
// must stay short.
std::string SessionDigest(const std::string& sessionText) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : sessionText) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string CurrentSessionKey() {
    return CurrentUserKey() + "-" + SessionDigest(CurrentSessionText());
}
