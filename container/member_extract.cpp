// ExtractMemberFile: one member record out into a file of its own.
#include <cstdint>

#include "container/header_io.h"
#include "container/loader.h"

namespace {

constexpr uint32_t kCopyChunk = 16000;

// The length comes from the file: nothing is allocated from it, the copy
// just stops with E_ACCESSDENIED where the container ends.
TyxResult CopyRecordBytes(FileHandle container, FileHandle out, uint32_t length) {
    uint8_t buffer[kCopyChunk];
    for (uint32_t remaining = length; remaining > 0;) {
        uint32_t want = remaining < kCopyChunk ? remaining : kCopyChunk;
        uint32_t got = 0;
        if (!FileRead(container, buffer, want, &got) || got == 0 || !FileWrite(out, buffer, got))
            return E_ACCESSDENIED;
        remaining -= got;
    }
    return S_OK;
}

} // namespace

TyxResult ExtractMemberFile(FileHandle container, const char* path) {
    ScopedFile out(FileCreateWrite(path, FileSharing::Exclusive));
    if (!out.valid())
        return LastSystemError();
    uint32_t length = 0;
    if (!ReadU32Le(container, &length))
        return E_ACCESSDENIED;
    return CopyRecordBytes(container, out.get(), length);
}
