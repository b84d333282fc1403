/*
 * Gives the real user id as decimal text.
 */
#include "platform/current_user.h"

#include <unistd.h>

std::string CurrentUserKey() {
    return std::to_string(getuid());
}
