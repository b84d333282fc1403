#include "platform/stale_files.h"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The whole file; open file description locks belong to the descriptor, so
// the file layer's other opens and closes of it never drop this one.
bool LockWhole(int fd, short type) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    int done;
    do {
        done = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (done != 0 && errno == EINTR);
    return done == 0;
}

bool Matches(const std::string& name, const LeftoverPattern& pattern) {
    if (name.compare(0, pattern.prefix.size(), pattern.prefix) != 0)
        return false;
    size_t at = pattern.prefix.size();
    const size_t digitsFrom = at;
    while (at < name.size() && std::isxdigit(static_cast<unsigned char>(name[at])) &&
           !std::islower(static_cast<unsigned char>(name[at])))
        ++at;
    if (at == digitsFrom || at >= name.size() || name[at] != '.')
        return false;
    const std::string ending = name.substr(at);
    if (!pattern.ending.empty())
        return ending == pattern.ending;
    return ending.size() - 1 <= pattern.endingChars;
}

// A plain file of ours that has not changed for `minAge` seconds and that
// nobody marks: removed, provided the name still leads to the file tested.
bool RemoveIfStale(const std::string& path, int minAge) {
    // Open for writing: a write lock asks for it.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened;
    struct stat named;
    const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                       opened.st_uid == ::geteuid() &&
                       std::time(nullptr) - opened.st_mtime >= minAge && LockWhole(fd, F_WRLCK);
    const bool same = stale && ::lstat(path.c_str(), &named) == 0 &&
                      named.st_ino == opened.st_ino && named.st_dev == opened.st_dev;
    const bool removed = same && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

MarkInUse::MarkInUse(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (m_fd >= 0 && !LockWhole(m_fd, F_RDLCK)) {
        ::close(m_fd);
        m_fd = -1;
    }
}

MarkInUse::~MarkInUse() {
    if (m_fd >= 0)
        ::close(m_fd);
}

int RemoveStaleFiles(const std::string& folder, const LeftoverPattern& pattern, int minAgeSeconds) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (Matches(name, pattern) && RemoveIfStale(folder + name, minAgeSeconds))
            ++removed;
    }
    ::closedir(dir);
    return removed;
}
