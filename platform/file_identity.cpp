/*
 * Makes a path absolute and folds its dots by text alone, so /a/b/../c becomes /a/c without
 * following links.
 */
#include "platform/file_identity.h"

#include <system_error>

#include "platform/utf8_path.h"

std::string NormalPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(path), error);
    // On failure the path is normalised as given and may stay relative.
    if (error)
        absolute = PathFromUtf8(path);
    return Utf8FromPath(absolute.lexically_normal());
}
