// Telling whether two paths name one file, for refusing to write over an input.
#pragma once

#include <cstdint>
#include <string>

// Which file a path names. An existing file is known by its device and file
// number, so two spellings or hard links of one file compare equal; a path
// that names nothing yet is known by its absolute, lexically normal form.
struct FileIdentity {
    bool exists = false;
    uint64_t device = 0;
    uint64_t number = 0;
    std::string path; // when !exists

    bool operator==(const FileIdentity& other) const = default;
    auto operator<=>(const FileIdentity& other) const = default;
};

FileIdentity IdentifyFile(const std::string& path);

// The absolute, lexically normal form of a path ("a/../b" and "./b" are one).
std::string NormalPath(const std::string& path);
