/*
 * Cuts a path from the left: drive, folder up to the last separator, then the extension from the
 * last dot, leaving the name.
 */
#include "split_path.h"

#include <cctype>

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        parts.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    size_t lastSep = rest.find_last_of("/\\");
    if (lastSep != std::string::npos) {
        parts.folder = rest.substr(0, lastSep + 1);
        rest.erase(0, lastSep + 1);
    }
    // The folder is already cut off, so its dots cannot match.
    size_t dot = rest.find_last_of('.');
    if (dot != std::string::npos) {
        parts.ext = rest.substr(dot);
        rest.erase(dot);
    }
    parts.name = rest;
    return parts;
}
