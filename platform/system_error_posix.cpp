#include <cerrno>
#include <cstring>

#include "platform/system_error.h"

std::string SystemErrorText(int error) {
    char buffer[256];
    // The GNU form gives a pointer that may or may not be the buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return text && *text ? text : "system error " + std::to_string(error);
}

int LastStreamError() {
    return errno;
}

void ClearStreamError() {
    errno = 0;
}
