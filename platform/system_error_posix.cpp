#include <cerrno>
#include <cstring>

#include "platform/system_error.h"

namespace {

// strerror_r has two forms: glibc's gives a pointer that may or may not be the
// buffer, the XSI form (musl, as in the browser build) a status.
[[maybe_unused]] const char* StrerrorText(const char* gnu, const char*) {
    return gnu;
}
[[maybe_unused]] const char* StrerrorText(int xsi, const char* buffer) {
    return xsi == 0 ? buffer : nullptr;
}

} // namespace

std::string SystemErrorText(int error) {
    char buffer[256];
    const char* text = StrerrorText(strerror_r(error, buffer, sizeof buffer), buffer);
    return text && *text ? text : "system error " + std::to_string(error);
}

int LastStreamError() {
    return errno;
}

void ClearStreamError() {
    errno = 0;
}
