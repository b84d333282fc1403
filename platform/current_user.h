// Short texts that tell the users of one machine, and the desktop sessions
// of one user, apart: for names that must be per user and session (the local
// socket that shell opens go through).
#pragma once

#include <string>

std::string CurrentUserKey();

// The user and the desktop session this process runs in: two seats, or a
// forwarded X connection, of the same user get different keys, so an open
// handed over from one never shows up on another.
std::string CurrentSessionKey();

// What tells this user's sessions apart, in full: the display (X or
// Wayland) and the login session's runtime folder on POSIX, the Windows
// session number there.
std::string CurrentSessionText();

// The session's part of the key made short and safe for a socket name: the
// same text always gives the same result.
std::string SessionDigest(const std::string& sessionText);
