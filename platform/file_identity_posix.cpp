/*
 * Identifies an existing path by stat's device and inode, and any path stat cannot reach by its
 * normal form.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

FileIdentity IdentifyFile(const std::string& path) {
    FileIdentity identity;
    struct stat st;
    // stat follows links, so a symbolic link compares equal to its target.
    if (::stat(path.c_str(), &st) == 0) {
        identity.exists = true;
        identity.device = static_cast<uint64_t>(st.st_dev);
        identity.number = static_cast<uint64_t>(st.st_ino);
        return identity;
    }
    identity.path = NormalPath(path);
    return identity;
}
