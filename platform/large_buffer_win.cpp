#include "platform/large_buffer.h"

#include <cstdlib>

// Large pages on Windows need a privilege users do not have.
void LargeBufferFree::operator()(uint8_t* bytes) const {
    std::free(bytes);
}

LargeBuffer AllocateLargeBuffer(size_t size) {
    return LargeBuffer(size == 0 ? nullptr : static_cast<uint8_t*>(std::malloc(size)),
                       LargeBufferFree{size});
}
