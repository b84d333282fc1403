// A short text that tells the users of one machine apart, for names that must
// be per user (the local socket that shell opens go through).
#pragma once

#include <string>

std::string CurrentUserKey();
