/*
 * Implements the same file access on Win32 handles, where the system itself enforces the sharing
 * modes. Paths are converted to wide strings before use, and opens for writing pass through
 * OpenForWriting, which refuses links and read-only files before anything is truncated. Failing
 * operations leave a Windows error code in a per-thread variable for LastSystemError; the path
 * questions and the case-insensitive search do not. A file to be removed on interrupt has to be
 * watched before it is opened, under the same spelling of its path, because the sharing mode is
 * fixed at the open.
 */
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/file.h"
#include "platform/interrupt_watch.h"
#include "platform/utf8_win.h"

// CREATE_NEW fails with this code when the name is taken, which is how FileCreateNew's callers can
// tell that case apart.
const int kErrorFileExists = ERROR_FILE_EXISTS;
const int kErrorSharingViolation = ERROR_SHARING_VIOLATION;

namespace {

thread_local int g_lastError = 0;

// A zero code is replaced, so that a recorded failure never reads as success.
void Fail(DWORD error) {
    g_lastError = static_cast<int>(error ? error : ERROR_GEN_FAILURE);
}

// Call this straight after the failing call: a later one, even CloseHandle during cleanup, may
// replace the thread's last error.
void RememberError() {
    Fail(GetLastError());
}

HANDLE AsHandle(FileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

FileHandle FromHandle(HANDLE handle) {
    return reinterpret_cast<FileHandle>(handle);
}

// The result says what other openers may do while the handle is open. Read lets them read but not
// write or delete, and Exclusive makes every other open for reading or writing fail with a sharing
// violation.
DWORD ShareMode(FileSharing sharing) {
    switch (sharing) {
    case FileSharing::Read:
        return FILE_SHARE_READ;
    case FileSharing::Exclusive:
        return 0;
    case FileSharing::Unlocked:
        break;
    }
    return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE; // as fopen shares
}

HANDLE Open(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    std::wstring wide;
    // WidePath returns an error code, with 0 for success, and that code is recorded directly
    // because GetLastError might not hold it.
    if (DWORD error = WidePath(path, &wide)) {
        Fail(error);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = CreateFileW(wide.c_str(), access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        RememberError();
    return handle;
}

// Opens a file for writing, refusing a reparse point (a symbolic link or a
// junction; with FILE_FLAG_OPEN_REPARSE_POINT the handle is the link's own)
// the way the POSIX side refuses a link, and a read-only file.
// A file the interrupt handler is to remove lets it be deleted while open:
// the handler runs beside the writer, which still holds it.
FileHandle OpenForWriting(const char* path, FileSharing sharing, DWORD disposition) {
    // Sharing delete access lets the handler's removal succeed even under Exclusive, where the
    // mode would otherwise be 0. Reading and writing by others remain refused.
    const DWORD share = ShareMode(sharing) | (IsWatchedForInterrupt(path) ? FILE_SHARE_DELETE : 0);
    HANDLE handle = Open(path, GENERIC_WRITE, share, disposition, FILE_FLAG_OPEN_REPARSE_POINT);
    if (handle == INVALID_HANDLE_VALUE)
        return kNoFile;
    BY_HANDLE_FILE_INFORMATION info;
    // A link is reported ahead of read-only. Attributes 0x21 (archive and read-only) give
    // ERROR_ACCESS_DENIED, while 0x401 (reparse point and read-only) gives
    // ERROR_CANT_RESOLVE_FILENAME.
    const DWORD attributes = GetFileInformationByHandle(handle, &info) ? info.dwFileAttributes : 0;
    // Read-only is checked here too: Wine running as root would open it.
    const DWORD refusal = attributes & FILE_ATTRIBUTE_REPARSE_POINT ? ERROR_CANT_RESOLVE_FILENAME
                          : attributes & FILE_ATTRIBUTE_READONLY    ? ERROR_ACCESS_DENIED
                                                                    : ERROR_SUCCESS;
    // Neither disposition used here truncates, so a refused file keeps its contents.
    if (refusal) {
        CloseHandle(handle);
        Fail(refusal);
        return kNoFile;
    }
    return FromHandle(handle);
}

} // namespace

// Unlike the opens for writing, this follows links. No folder check is needed, since CreateFileW
// refuses folders without FILE_FLAG_BACKUP_SEMANTICS.
FileHandle FileOpenRead(const char* path, FileSharing sharing) {
    HANDLE handle = Open(path, GENERIC_READ, ShareMode(sharing), OPEN_EXISTING, 0);
    return handle == INVALID_HANDLE_VALUE ? kNoFile : FromHandle(handle);
}

FileHandle FileCreateWrite(const char* path, FileSharing sharing) {
    // Opened without truncation and truncated once held, so a file in use
    // elsewhere stays whole; devices are never truncated.
    FileHandle file = OpenForWriting(path, sharing, OPEN_ALWAYS);
    if (file == kNoFile)
        return kNoFile;
    LARGE_INTEGER size{};
    // SetEndOfFile cuts at the current position, which is 0 on a newly opened handle; after a seek
    // or a write this would keep the bytes before it.
    if (GetFileType(AsHandle(file)) == FILE_TYPE_DISK && GetFileSizeEx(AsHandle(file), &size) &&
        size.QuadPart != 0 && !SetEndOfFile(AsHandle(file))) {
        // The error is saved before FileClose, which could replace it.
        RememberError();
        FileClose(file);
        return kNoFile;
    }
    return file;
}

// Existing contents are kept, as nothing here truncates; a shorter result needs FileSetSize
// afterwards.
FileHandle FileOpenOverwrite(const char* path, unsigned waitMs) {
    const ULONGLONG deadline = GetTickCount64() + waitMs;
    for (;;) {
        FileHandle file = OpenForWriting(path, FileSharing::Exclusive, OPEN_ALWAYS);
        // Only a sharing violation is worth waiting for. The time is checked after the attempt, so
        // waitMs 0 tries once, and waitMs 10 still gets a second try after the 20 ms sleep.
        if (file != kNoFile || g_lastError != kErrorSharingViolation ||
            GetTickCount64() >= deadline)
            return file;
        Sleep(20);
    }
}

bool FileReserve(FileHandle file, uint64_t size) {
    LARGE_INTEGER current{};
    // An allocation smaller than the file would cut it, so only growth is requested: reserving 4
    // MB for a file that already holds 10 MB returns true and changes nothing.
    if (GetFileType(AsHandle(file)) != FILE_TYPE_DISK || !GetFileSizeEx(AsHandle(file), &current) ||
        size <= static_cast<uint64_t>(current.QuadPart) || size > static_cast<uint64_t>(INT64_MAX))
        return true;
    // Allocation is separate from the end of the file, so FileSize keeps reporting the old length.
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(AsHandle(file), FileAllocationInfo, &allocation,
                                    sizeof allocation)) {
        const DWORD error = GetLastError();
        // Reserving is only a help, so a file system that does not support it is ignored; a full
        // disk is the one failure that matters to the caller.
        if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
            Fail(error);
            return false;
        }
    }
    return true;
}

bool FileSetSize(FileHandle file, uint64_t size) {
    if (GetFileType(AsHandle(file)) != FILE_TYPE_DISK)
        return true;
    LARGE_INTEGER at{};
    // The end of the file is set by moving the position there first. The position stays at `size`,
    // so seek before writing anywhere else.
    at.QuadPart = static_cast<LONGLONG>(size);
    if (size > static_cast<uint64_t>(INT64_MAX) ||
        !SetFilePointerEx(AsHandle(file), at, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(AsHandle(file))) {
        RememberError();
        return false;
    }
    return true;
}

// Windows has no permission bits to give: both kinds of new file take the
// folder's inherited access.
FileHandle FileCreateNew(const char* path, NewFileAccess) {
    // CREATE_NEW fails when the name exists, so success means this call made the file, and no
    // other program can open it for reading or writing until it is closed.
    return OpenForWriting(path, FileSharing::Exclusive, CREATE_NEW);
}

// The stream gets a duplicate of the handle, so that a failure leaves the
// caller's handle untouched; on success the original is closed.
FILE* OpenStream(FileHandle file, const char* mode) {
    if (file == kNoFile)
        return nullptr; // the failed open has left its reason
    HANDLE copy;
    HANDLE self = GetCurrentProcess();
    // The duplicate shares the file position with the original, so the stream carries on from
    // where the handle stood.
    if (!DuplicateHandle(self, AsHandle(file), self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        RememberError();
        return nullptr;
    }
    // "rb" is read-only, while "r+b" and "wb" are not.
    const bool readOnly = mode[0] == 'r' && !std::strchr(mode, '+');
    // Once this succeeds the descriptor owns the duplicate. Hence a failure here needs
    // CloseHandle, but a later one needs _close, which closes the handle too.
    int fd =
        _open_osfhandle(reinterpret_cast<intptr_t>(copy), _O_BINARY | (readOnly ? _O_RDONLY : 0));
    if (fd < 0) {
        CloseHandle(copy);
        // The C runtime reports through errno and may leave GetLastError stale, so a fixed code is
        // recorded.
        Fail(ERROR_TOO_MANY_OPEN_FILES);
        return nullptr;
    }
    FILE* stream = _fdopen(fd, mode);
    if (!stream) {
        _close(fd);
        Fail(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Closed last, when nothing can fail any more. From here on the caller must use only the
    // stream and not close `file` again.
    CloseHandle(AsHandle(file));
    return stream;
}

// A folder cannot be opened as a file here (ERROR_ACCESS_DENIED).
FILE* OpenReadStream(const char* path) {
    FileHandle file = FileOpenRead(path, FileSharing::Unlocked);
    // A failed open passes through as kNoFile: OpenStream returns null, FileClose ignores it, and
    // the recorded reason survives.
    FILE* stream = OpenStream(file, "rb");
    if (!stream)
        FileClose(file);
    return stream;
}

// End of file is success with `*got` 0, so callers must check the count as well as the result.
bool FileRead(FileHandle file, void* buffer, uint32_t size, uint32_t* got) {
    DWORD n = 0;
    *got = 0;
    if (!ReadFile(AsHandle(file), buffer, size, &n, nullptr)) {
        RememberError();
        return false;
    }
    *got = n;
    return true;
}

bool FileWrite(FileHandle file, const void* buffer, uint32_t size) {
    const char* p = static_cast<const char*>(buffer);
    while (size > 0) {
        DWORD n = 0;
        if (!WriteFile(AsHandle(file), p, size, &n, nullptr)) {
            RememberError();
            return false;
        }
        // A write that succeeds without taking any bytes would repeat for ever, so it counts as a
        // full disk.
        if (n == 0) {
            Fail(ERROR_DISK_FULL);
            return false;
        }
        p += n;
        size -= n;
    }
    return true;
}

bool FileSeek(FileHandle file, uint64_t offset) {
    // The system takes a signed offset, and a larger value would become negative in the cast.
    if (offset > static_cast<uint64_t>(INT64_MAX)) {
        Fail(ERROR_INVALID_PARAMETER);
        return false;
    }
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(AsHandle(file), to, nullptr, FILE_BEGIN)) {
        RememberError();
        return false;
    }
    return true;
}

bool FileSize(FileHandle file, uint64_t* size) {
    LARGE_INTEGER n;
    if (!GetFileSizeEx(AsHandle(file), &n)) {
        RememberError();
        return false;
    }
    *size = static_cast<uint64_t>(n.QuadPart);
    return true;
}

void FileClose(FileHandle file) {
    if (file != kNoFile)
        CloseHandle(AsHandle(file));
}

// Fails for folders and read-only files, and while someone holds the file open without sharing
// delete access. A symbolic link is removed itself, not its target.
bool FileDelete(const char* path) {
    std::wstring wide;
    if (DWORD error = WidePath(path, &wide)) {
        Fail(error);
        return false;
    }
    if (!DeleteFileW(wide.c_str())) {
        RememberError();
        return false;
    }
    return true;
}

namespace {

// A path that cannot be converted counts as missing. The attributes are a link's own, so
// PathExists is true here even for a dangling link, unlike on POSIX.
DWORD AttributesOf(const char* path) {
    std::wstring wide;
    return WidePath(path, &wide) ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide.c_str());
}

} // namespace

bool IsFolder(const char* path) {
    DWORD attributes = AttributesOf(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const char* path) {
    return AttributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsPlainFile(const char* path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool StandardOutputIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

// Success does not clear the value; read it right after a failure, on the thread that failed.
int LastSystemError() {
    return g_lastError;
}

// The system's own comparison without regard to case (ordinal, so the same
// under every locale); names that differ in case alone rarely coexist here.
std::vector<std::string> CaseInsensitiveMatches(const char* path) {
    std::string original = path ? path : "";
    std::string prefix = FolderOf(original);
    std::string name = original.substr(prefix.size());
    std::vector<std::string> matches;
    std::wstring pattern, wideName;
    // The whole folder is listed and the name compared separately, so wildcard characters in the
    // name have no special meaning. An empty name matches nothing.
    if (name.empty() || !WideFromUtf8((prefix + "*").c_str(), &pattern) ||
        !WideFromUtf8(name.c_str(), &wideName))
        return matches;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return matches;
    do {
        // Matches keep the spelling on disk: looking for "Readme.TXT" finds an entry "README.txt"
        // and returns it as "README.txt" behind the prefix.
        if (CompareStringOrdinal(entry.cFileName, -1, wideName.c_str(), -1, TRUE) == CSTR_EQUAL)
            matches.push_back(prefix + Utf8FromWide(entry.cFileName));
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return matches;
}
