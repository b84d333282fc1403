// Files created under a name nobody else holds: an unpredictable number in
// the name and an exclusive create, retried on a clash, so no one can plant
// the name ahead of us.
#pragma once

#include <cstddef>
#include <string>

enum class NewFileAccess {
    Owner,    // 0600: temporary files
    Ordinary, // 0666 less the umask: files the user will keep
};

struct UniqueName {
    std::string folder; // with its trailing separator, or empty for the working folder
    std::string prefix; // before the number
    std::string ending; // after it
    NewFileAccess access = NewFileAccess::Owner;
    size_t maxLength = std::string::npos; // longest full path accepted
};

// Creates a new empty file folder + prefix + upper-case hex digits + ending,
// never through a link, and gives its path. False when no name fits
// maxLength or the system refuses for another reason than a clash
// (LastSystemError then tells why).
bool CreateUniqueFile(const UniqueName& name, std::string* path);

// An unpredictable number for file names.
unsigned UniqueNumber();

// Creates a new folder parent + prefix + six unpredictable characters, mode
// 0700 (on Windows the folder's inherited access), and gives its path. False
// when the system refuses.
bool CreateUniqueFolder(const std::string& parent, const std::string& prefix, std::string* path);
