#include "platform/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file.h"

namespace {

bool FolderIsWritable(const std::string& folder) {
    const char* name = folder.empty() ? "." : folder.c_str();
    return ::faccessat(AT_FDCWD, name, W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

ReplaceMethod ChooseReplaceMethod(const char* path) {
    struct stat st;
    if (::lstat(path, &st) != 0)
        return errno == ENOENT ? ReplaceMethod::ByRename : ReplaceMethod::InPlace;
    const bool plainFile = S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
    return plainFile && FolderIsWritable(FolderOf(path)) ? ReplaceMethod::ByRename
                                                         : ReplaceMethod::InPlace;
}

// The replaced file is held open across the rename, so its last reference
// goes in the close after it: freeing its blocks (a synchronous discard on
// some file systems) then happens outside the folder's lock, rather than
// stalling every other create and rename in that folder.
bool RenameOver(const char* from, const char* to) {
    const int old = ::open(to, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (old >= 0 && ::fstat(old, &st) == 0 && S_ISREG(st.st_mode))
        ::chmod(from, st.st_mode & 07777);
    const bool renamed = std::rename(from, to) == 0;
    if (old >= 0)
        ::close(old);
    return renamed;
}
