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

bool RenameOver(const char* from, const char* to) {
    struct stat st;
    if (::lstat(to, &st) == 0 && S_ISREG(st.st_mode))
        ::chmod(from, st.st_mode & 07777);
    return std::rename(from, to) == 0;
}
