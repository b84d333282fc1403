// ExtractMemberFile: one member record out into a file of its own.
#include <cstdint>

#include "container/header_io.h"
#include "container/loader.h"
#include "container/member_copy.h"

TyxResult ExtractMemberFile(FileHandle container, const char* path) {
    ScopedFile out(FileCreateWrite(path, FileSharing::Exclusive));
    if (!out.valid())
        return LastSystemError();
    uint32_t length = 0;
    if (!ReadU32Le(container, &length))
        return E_ACCESSDENIED;
    // The length comes from the file: nothing is allocated from it, the copy
    // just stops where the container ends.
    return CopyMemberBytes(container, out.get(), length) ? S_OK : E_ACCESSDENIED;
}
