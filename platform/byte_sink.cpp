/*
 * Appends bytes to a growing vector or writes them to an open file, with false for failure.
 */
#include "platform/byte_sink.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t kFileChunk = 1u << 30; // the most one file call moves

} // namespace

bool MemorySink::Write(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    try {
        m_bytes.insert(m_bytes.end(), p, p + size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool FileSink::Write(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t done = 0; done < size;) {
        // The piece size must fit 32 bits: 2.5 GiB goes out as pieces of 1, 1 and 0.5 GiB.
        const uint32_t part = static_cast<uint32_t>(std::min<size_t>(size - done, kFileChunk));
        if (!FileWrite(m_file, p + done, part))
            return false;
        done += part;
    }
    return true;
}
