#include "container/member_copy.h"

bool CopyMemberBytes(FileHandle from, FileHandle to, uint64_t count) {
    uint8_t buffer[kMemberCopyChunk];
    for (uint64_t remaining = count; remaining > 0;) {
        uint32_t want =
            remaining < kMemberCopyChunk ? static_cast<uint32_t>(remaining) : kMemberCopyChunk;
        uint32_t got = 0;
        if (!FileRead(from, buffer, want, &got) || got == 0 || !FileWrite(to, buffer, got))
            return false;
        remaining -= got;
    }
    return true;
}
