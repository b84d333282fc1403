// A container file inflated on demand, a piece at a time, with nothing kept
// but zlib's window: for readers that need the header and the record table
// and not the members' bytes, so a container that inflates to gigabytes
// costs neither a temporary file nor the time to inflate what follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <zlib.h>

#include "container/member_copy.h"
#include "platform/file.h"

class InflatingReader {
public:
    InflatingReader();
    ~InflatingReader();
    InflatingReader(const InflatingReader&) = delete;
    InflatingReader& operator=(const InflatingReader&) = delete;

    // Opens the file (shared for reading). False, with the reason in
    // LastSystemError(), when it cannot be opened.
    bool Open(const char* path);

    // Up to `size` inflated bytes; fewer only where the stream ends, is
    // damaged or cannot be read.
    size_t Read(uint8_t* out, size_t size);

    // Passes over `count` inflated bytes; false when the data ends first.
    bool Skip(uint64_t count);

    // The next `count` inflated bytes into `to`; ReadFailed where the data
    // ends first, WriteFailed when `to` takes fewer.
    CopyEnd CopyTo(FileHandle to, uint64_t count);

    // True when at least one more inflated byte follows (which is then
    // consumed).
    bool MoreData();

    // After the stream's end: true when the file holds bytes after it.
    bool BytesAfterStream();

    // The stream cannot give more bytes: damaged, cut short or unreadable,
    // as opposed to ended.
    bool failed() const { return m_failed; }
    // Inflated bytes read or passed over so far.
    uint64_t position() const { return m_position; }
    bool ended() const { return m_ended; }

private:
    bool Refill();

    ScopedFile m_file;
    z_stream m_stream{};
    bool m_initialised = false;
    bool m_ended = false;
    bool m_failed = false;
    uint64_t m_position = 0;
    uint8_t m_in[16384];
};
