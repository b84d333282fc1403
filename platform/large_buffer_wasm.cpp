#include "platform/large_buffer.h"

#include <cstdlib>

// In the browser there are no pages taken on first write: an anonymous
// mapping is the allocator's memory cleared in full, and a part of one cannot
// be given back. A buffer asked for at the largest size it could need would
// cost its whole size each time, so it comes from the allocator, not cleared.
void LargeBufferFree::operator()(uint8_t* bytes) const {
    std::free(bytes);
}

LargeBuffer AllocateLargeBuffer(size_t size) {
    if (size == 0)
        return LargeBuffer(nullptr, LargeBufferFree{size});
    return LargeBuffer(static_cast<uint8_t*>(std::malloc(size)), LargeBufferFree{size});
}
