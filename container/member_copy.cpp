#include "container/member_copy.h"

CopyEnd CopyMemberBytes(FileHandle from, FileHandle to, uint64_t count) {
    uint8_t buffer[kMemberCopyChunk];
    for (uint64_t remaining = count; remaining > 0;) {
        uint32_t want =
            remaining < kMemberCopyChunk ? static_cast<uint32_t>(remaining) : kMemberCopyChunk;
        uint32_t got = 0;
        if (!FileRead(from, buffer, want, &got) || got == 0)
            return CopyEnd::ReadFailed;
        if (!FileWrite(to, buffer, got))
            return CopyEnd::WriteFailed;
        remaining -= got;
    }
    return CopyEnd::Done;
}

bool FitsMemberRecord(uint64_t size) {
    return size <= UINT32_MAX;
}
