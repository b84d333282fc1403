// The file layer: POSIX descriptors or Windows handles behind a small handle
// type, paths in UTF-8. Failures give kNoFile or false and leave the reason in
// LastSystemError().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/unique_file.h"

#ifdef _WIN32
using FileHandle = intptr_t; // a HANDLE; -1 is INVALID_HANDLE_VALUE
inline constexpr const char* kPathSeparators = "/\\";
#else
using FileHandle = int;
inline constexpr const char* kPathSeparators = "/";
#endif
inline constexpr FileHandle kNoFile = -1;

// Longest path the system's file calls take: Windows' classic limit of 259
// characters (no long-path awareness); any length elsewhere.
#ifdef _WIN32
inline constexpr size_t kPathLengthLimit = 259;
#else
inline constexpr size_t kPathLengthLimit = SIZE_MAX;
#endif

// System error numbers callers compare with; the values differ by system.
extern const int kErrorFileExists;       // a new file's name is taken
extern const int kErrorSharingViolation; // another program holds the file without sharing

enum class FileSharing {
    Read,      // others may read (shared advisory lock; FILE_SHARE_READ)
    Exclusive, // no sharing (exclusive advisory lock; share mode 0)
    Unlocked,  // no lock taken at all, as a plain fopen
};

// Opens an existing file for reading.
FileHandle FileOpenRead(const char* path, FileSharing sharing);

// Creates or truncates a file for writing; never follows a symbolic link (a
// reparse point on Windows).
FileHandle FileCreateWrite(const char* path, FileSharing sharing);

// Opens a file to write new bytes over its old ones in place: created when
// missing, never truncated, never through a link, held exclusively. While
// another program holds it, the open is retried for up to `waitMs`
// milliseconds, then refused like a sharing violation.
FileHandle FileOpenOverwrite(const char* path, unsigned waitMs);

// Makes sure the disk has room for `size` bytes of the file without changing
// its size or content: false (the disk is full) leaves the file as it was.
// True where the file system cannot reserve, and for pipes and devices.
bool FileReserve(FileHandle file, uint64_t size);

// Cuts or extends a plain file to `size` bytes; pipes and devices have no
// size, and succeed.
bool FileSetSize(FileHandle file, uint64_t size);

// Creates a new file that must not exist yet, for writing; never through a
// link. Held exclusively.
FileHandle FileCreateNew(const char* path, NewFileAccess access = NewFileAccess::Owner);

// A buffered stream over an open file (mode as for fopen). On success the
// stream owns the handle (fclose closes both); on failure the handle is still
// the caller's.
FILE* OpenStream(FileHandle file, const char* mode);

// Opens a buffered stream for reading an existing file (no lock, as fopen;
// POSIX opens a folder too, Windows refuses it), or for writing a file
// created or truncated, never through a link. Null on failure, with the
// reason in LastSystemError().
FILE* OpenReadStream(const char* path);
FILE* OpenWriteStream(const char* path, FileSharing sharing);

// Reads up to `size` bytes; `*got` is the count read (0 at the end of the
// file). False on a read error.
bool FileRead(FileHandle file, void* buffer, uint32_t size, uint32_t* got);

// Writes all `size` bytes; false when the system wrote fewer.
bool FileWrite(FileHandle file, const void* buffer, uint32_t size);

// Moves to `offset` bytes from the start.
bool FileSeek(FileHandle file, uint64_t offset);

// Size of an open file in bytes.
bool FileSize(FileHandle file, uint64_t* size);

// Closes a handle; kNoFile is ignored.
void FileClose(FileHandle file);

// Removes a file by path.
bool FileDelete(const char* path);

// The folder part of a path with its trailing separator, or empty when the path
// has no folder (the working folder).
std::string FolderOf(const std::string& path);

// The last element of `path`, after its last separator.
std::string FileNameOf(const std::string& path);

// True when the path names an existing folder.
bool IsFolder(const char* path);

// True when the path names an existing file or folder.
bool PathExists(const char* path);

// True when `path` names a plain file (not a folder, pipe or device).
bool IsPlainFile(const char* path);

// True when the process's standard output is a terminal.
bool StandardOutputIsTerminal();

// The system's error number for the last failed call of this layer (errno, or
// GetLastError on Windows; a missing file gives 2 on both).
int LastSystemError();

// On case-sensitive file systems a composed name like walk.JPG must still find
// walk.jpg: when `path` does not exist, looks for the single entry of its
// folder whose name equals the last element without regard to ASCII case.
// Gives that path, or `path` unchanged when it exists, when there is no match,
// or when more than one entry matches (refused like a missing file).
std::string ResolvePathIgnoringCase(const char* path);

// The entries of the folder of `path` whose names equal its last element
// without regard to ASCII case (the candidates ResolvePathIgnoringCase
// chooses from), as full paths. Empty when the folder cannot be read.
std::vector<std::string> CaseInsensitiveMatches(const char* path);

// Closes its handle on every path out of a scope.
class ScopedFile {
public:
    explicit ScopedFile(FileHandle file = kNoFile) : m_file(file) {}
    ~ScopedFile() { FileClose(m_file); }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    FileHandle get() const { return m_file; }
    bool valid() const { return m_file != kNoFile; }
    // Takes `file` in place of the handle held, which is closed.
    void reset(FileHandle file) {
        FileClose(m_file);
        m_file = file;
    }
    // Closes now (for a caller that must close before deleting or renaming).
    void close() {
        FileClose(m_file);
        m_file = kNoFile;
    }

private:
    FileHandle m_file;
};
