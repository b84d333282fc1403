/*
 * Identifies the user by numeric id and the session by three environment variables.
 */
#include "platform/current_user.h"

#include <unistd.h>

#include "platform/environment.h"

std::string CurrentUserKey() {
    return std::to_string(getuid());
}

std::string CurrentSessionText() {
    std::string text;
    // An unset variable still adds its line, the same as an empty one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        text += std::string(name) + "=" + GetEnvironmentValue(name).value_or("") + "\n";
    return text;
}
