/*
 * Implements file access on POSIX descriptors, with flock taking the part of sharing modes. Opens,
 * except the plain stream one, go through OpenWithLock, which returns a descriptor only once its
 * lock is held; truncation comes after that. A failing open, read, write, seek, resize or delete
 * stores its errno in a per-thread variable that LastSystemError returns, while the yes-or-no path
 * questions record nothing. Closing the descriptor gives up the lock, so a handle has to stay open
 * for as long as the file needs protecting.
 */
#include "platform/file.h"
#include "platform/folder_index.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

const int kErrorFileExists = EEXIST;
// Must stay the value LockForSharing leaves for a held lock, or callers could not recognise one.
const int kErrorSharingViolation = EBUSY;

namespace {

thread_local int g_lastError = 0;

// Call this before any cleanup such as close, which may overwrite errno. A zero errno becomes EIO,
// so a failure is never recorded as 0.
void RememberError() {
    g_lastError = errno ? errno : EIO;
}

// Advisory locks stand in for sharing modes; a file another program holds
// exclusively fails like a sharing violation.
bool LockForSharing(int fd, FileSharing sharing) {
    if (sharing == FileSharing::Unlocked)
        return true;
    // LOCK_NB makes a conflicting lock fail at once instead of blocking; waiting is left to
    // FileOpenOverwrite. Shared locks coexist with one another, but not with an exclusive one.
    int op = (sharing == FileSharing::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (flock(fd, op) != 0) {
        if (errno == EINTR)
            continue;
        // FileOpenOverwrite retries on EBUSY alone, so a held lock has to be reported as that.
        // Other flock errors pass through unchanged and also fail the open.
        if (errno == EWOULDBLOCK)
            errno = EBUSY;
        return false;
    }
    return true;
}

FileHandle OpenWithLock(const char* path, int flags, mode_t mode, FileSharing sharing) {
    if (!path) {
        errno = EINVAL;
        RememberError();
        return kNoFile;
    }
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of programs started by this process. An flock lock
        // belongs to the open file, so an inherited copy would keep it held after the close here.
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        RememberError();
        return kNoFile;
    }
    if (!LockForSharing(fd, sharing)) {
        RememberError();
        ::close(fd);
        return kNoFile;
    }
    return fd;
}

} // namespace

FileHandle FileOpenRead(const char* path, FileSharing sharing) {
    FileHandle fd = OpenWithLock(path, O_RDONLY, 0, sharing);
    if (fd == kNoFile)
        return kNoFile;
    struct stat st;
    // POSIX lets a folder be opened for reading and fails only at the first read, so it is turned
    // away here. errno is set after the close, which could otherwise replace it.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        RememberError();
        return kNoFile;
    }
    return fd;
}

// Creates the file if it is missing, with the umask applied to 0666. O_NOFOLLOW makes the open
// fail when the last part of the path is a symbolic link, so the link's target is not written.
FileHandle FileCreateWrite(const char* path, FileSharing sharing) {
    // Truncate only once the lock is held, so a file in use elsewhere stays whole.
    FileHandle fd = OpenWithLock(path, O_WRONLY | O_CREAT | O_NOFOLLOW, 0666, sharing);
    if (fd == kNoFile)
        return kNoFile;
    // An empty file is left alone: truncating it changes nothing, but ext4
    // then flushes the file to disk at close (its guard for files replaced
    // by truncation), which costs every freshly made temporary file a write.
    // Only regular files are truncated, as O_TRUNC would do.
    struct stat st;
    if (fstat(fd, &st) != 0) {
        RememberError();
        ::close(fd);
        return kNoFile;
    }
    if (S_ISREG(st.st_mode) && st.st_size != 0 && ftruncate(fd, 0) != 0) {
        RememberError();
        ::close(fd);
        return kNoFile;
    }
    return fd;
}

// Opens for writing without truncating: existing bytes stay until they are overwritten or cut off
// with FileSetSize. Only a busy file is retried; other errors return at once.
FileHandle FileOpenOverwrite(const char* path, unsigned waitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        FileHandle fd =
            OpenWithLock(path, O_WRONLY | O_CREAT | O_NOFOLLOW, 0666, FileSharing::Exclusive);
        // The deadline is checked after each attempt, so waitMs 0 still tries once. With waitMs 50
        // the tries fall at about 0, 20, 40 and 60 ms, the last being past the deadline and
        // therefore final.
        if (fd != kNoFile || g_lastError != EBUSY || std::chrono::steady_clock::now() >= deadline)
            return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

namespace {

// Pipes, terminals and devices have no length to set, so for them FileReserve and FileSetSize
// report success and do nothing.
bool IsRegularFile(FileHandle file) {
    struct stat st;
    return fstat(file, &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool FileReserve(FileHandle file, uint64_t size) {
    if (!IsRegularFile(file) || size == 0 || size > static_cast<uint64_t>(INT64_MAX))
        return true;
#ifdef FALLOC_FL_KEEP_SIZE
    // FALLOC_FL_KEEP_SIZE sets blocks aside without moving the end of the file, so FileSize does
    // not change and readers see no run of zeros.
    int done;
    do {
        done = ::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    } while (done != 0 && errno == EINTR);
    // A file system that cannot reserve is no failure, since the later writes can still succeed.
    // Other errors, such as a full disk, are reported before any data is written.
    if (done != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        RememberError();
        return false;
    }
#endif
    return true;
}

// Cuts the file or extends it with zeros. The descriptor's position does not move, so after a cut
// it may lie beyond the new end.
bool FileSetSize(FileHandle file, uint64_t size) {
    if (!IsRegularFile(file))
        return true;
    if (size > static_cast<uint64_t>(INT64_MAX) ||
        ::ftruncate(file, static_cast<off_t>(size)) != 0) {
        if (size > static_cast<uint64_t>(INT64_MAX))
            errno = EINVAL;
        RememberError();
        return false;
    }
    return true;
}

// O_EXCL fails with kErrorFileExists if the name is taken, even by a dangling link, so success
// means this call made the file.
FileHandle FileCreateNew(const char* path, NewFileAccess access) {
    const mode_t mode = access == NewFileAccess::Owner ? 0600 : 0666;
    return OpenWithLock(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode,
                        FileSharing::Exclusive);
}

// On success the stream owns the descriptor and fclose closes it, so FileClose must not be called
// as well. On failure the caller still owns it.
FILE* OpenStream(FileHandle file, const char* mode) {
    if (file == kNoFile)
        return nullptr; // the failed open has left its reason
    FILE* stream = ::fdopen(file, mode);
    if (!stream)
        RememberError();
    return stream;
}

// As fopen: a folder opens too, and fails at the first read.
FILE* OpenReadStream(const char* path) {
    FILE* stream = path ? std::fopen(path, "rb") : nullptr;
    if (!stream) {
        if (!path)
            errno = EINVAL;
        RememberError();
    }
    return stream;
}

// End of file is success with `*got` 0. A read may also return fewer bytes than asked before the
// end, for instance from a pipe.
bool FileRead(FileHandle file, void* buffer, uint32_t size, uint32_t* got) {
    *got = 0;
    ssize_t n;
    do {
        n = ::read(file, buffer, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        RememberError();
        return false;
    }
    *got = static_cast<uint32_t>(n);
    return true;
}

bool FileWrite(FileHandle file, const void* buffer, uint32_t size) {
    const char* p = static_cast<const char*>(buffer);
    uint32_t left = size;
    while (left > 0) {
        // write may take only part of the buffer: if 4096 of 10000 bytes go out, the next turn
        // offers the remaining 5904. On failure the earlier parts stay written.
        ssize_t n = ::write(file, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno and would loop for ever, so it is reported
            // as a full disk.
            if (n == 0)
                errno = ENOSPC;
            RememberError();
            return false;
        }
        p += n;
        left -= static_cast<uint32_t>(n);
    }
    return true;
}

bool FileSeek(FileHandle file, uint64_t offset) {
    // off_t is signed, so a larger offset would turn negative in the cast.
    if (offset > static_cast<uint64_t>(INT64_MAX)) {
        errno = EINVAL;
        RememberError();
        return false;
    }
    if (::lseek(file, static_cast<off_t>(offset), SEEK_SET) < 0) {
        RememberError();
        return false;
    }
    return true;
}

bool FileSize(FileHandle file, uint64_t* size) {
    struct stat st;
    if (fstat(file, &st) != 0) {
        RememberError();
        return false;
    }
    *size = static_cast<uint64_t>(st.st_size);
    return true;
}

void FileClose(FileHandle file) {
    if (file != kNoFile)
        ::close(file);
}

bool FileDelete(const char* path) {
    if (!path || ::unlink(path) != 0) {
        if (!path)
            errno = EINVAL;
        RememberError();
        return false;
    }
    return true;
}

bool IsFolder(const char* path) {
    struct stat st;
    return path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// stat follows links, so a dangling link counts as missing, as does a path that may not be
// examined.
bool PathExists(const char* path) {
    struct stat st;
    return path && stat(path, &st) == 0;
}

bool IsPlainFile(const char* path) {
    struct stat st;
    return path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool StandardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

// Successful calls do not reset the value, so it means something only right after a failure, on
// the same thread.
int LastSystemError() {
    return g_lastError;
}

std::vector<std::string> CaseInsensitiveMatches(const char* path) {
    std::string original = path ? path : "";
    // The index returns bare names and they are appended directly, so the prefix must carry its
    // own separator.
    std::string prefix = FolderOf(original);
    std::vector<std::string> matches;
    for (const std::string& entry :
         FolderEntriesIgnoringCase(prefix, original.substr(prefix.size())))
        matches.push_back(prefix + entry);
    return matches;
}
