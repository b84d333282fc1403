/*
 * Appends written bytes to a vector in memory and turns std::bad_alloc into a false return.
 */
#include "export/byte_sink.h"

#include <new>

bool MemorySink::Write(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    try {
        m_bytes.insert(m_bytes.end(), p, p + size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
