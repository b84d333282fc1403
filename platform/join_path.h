// A file name put under a folder the user named, spelt the way the user spells
// paths: with the separator already in the folder, or else the system's own.
#pragma once

#include <string>

#ifdef _WIN32
inline constexpr char kNativeSeparator = '\\';
#else
inline constexpr char kNativeSeparator = '/';
#endif

// "out" + "a.JPG" is "out/a.JPG" ("out\a.JPG" on Windows); "out\art" keeps
// its '\' and "out/art" its '/' (where the system reads both); a folder that
// ends in a separator gets no second one, and an empty folder none at all.
std::string JoinPath(const std::string& folder, const std::string& name);
