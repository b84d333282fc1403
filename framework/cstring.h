// A dynamic narrow string with the few operations the windowed code uses.
#pragma once

#include <cstdio>
#include <string>

class CString : public std::string {
public:
    CString() = default;
    CString(const char* text) : std::string(text ? text : "") {}
    CString(std::string text) : std::string(std::move(text)) {}
    // printf-style; the result replaces the contents.
    template <class... Args> void Format(const char* format, Args... args) {
        const int length = std::snprintf(nullptr, 0, format, args...);
        resize(size_t(length > 0 ? length : 0));
        std::snprintf(data(), size() + 1, format, args...);
    }
    bool IsEmpty() const { return empty(); }
    const char* GetString() const { return c_str(); }
    const std::string& str() const { return *this; }
};
