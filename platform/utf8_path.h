// Paths are UTF-8 strings everywhere in this system. std::filesystem takes a
// plain std::string in the system's narrow code page, which on Windows is not
// UTF-8: these build and read paths through the UTF-8 forms instead.
#pragma once

#include <filesystem>
#include <string>

inline std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}
