/*
 * Moves record bytes from a file or from memory into a RecordOutput. Both loops ask for Room, fill
 * it and Commit what was filled, until the count is used up or a step fails.
 */
#include "container/member_copy.h"

#include <algorithm>
#include <cstring>

uint8_t* FileRecordOutput::Room(uint32_t want, uint32_t* room) {
    *room = std::min(want, kMemberCopyChunk);
    return m_buffer;
}

bool FileRecordOutput::Commit(uint32_t size) {
    return FileWrite(m_file, m_buffer, size);
}

CopyEnd CopyMemberBytes(FileHandle from, RecordOutput& to, uint64_t count) {
    for (uint64_t remaining = count; remaining > 0;) {
        // The minimum is taken in 64 bits before narrowing, so a count past 32 bits is not cut
        // short.
        uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(remaining, kMemberReadMost));
        uint32_t room = 0;
        uint8_t* buffer = to.Room(want, &room);
        uint32_t got = 0;
        // A read that succeeds with zero bytes means the source ended early; without this test the
        // loop would never finish.
        if (!FileRead(from, buffer, room, &got) || got == 0)
            return CopyEnd::ReadFailed;
        if (!to.Commit(got))
            return CopyEnd::WriteFailed;
        remaining -= got;
    }
    return CopyEnd::Done;
}

CopyEnd CopyMemberBytes(FileHandle from, FileHandle to, uint64_t count) {
    FileRecordOutput output(to);
    return CopyMemberBytes(from, output, count);
}

bool WriteRecordBytes(RecordOutput& to, const uint8_t* data, uint32_t size) {
    for (uint32_t done = 0; done < size;) {
        uint32_t room = 0;
        uint8_t* buffer = to.Room(std::min(size - done, kMemberCopyChunk), &room);
        std::memcpy(buffer, data + done, room);
        if (!to.Commit(room))
            return false;
        done += room;
    }
    return true;
}

bool FitsMemberRecord(uint64_t size) {
    return size <= UINT32_MAX;
}
