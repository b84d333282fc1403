// Memory for one large, short-lived buffer that is filled at once (an
// inflated container). Where the system offers it, the buffer is backed by
// huge pages: a fresh buffer of a few megabytes otherwise costs a page fault
// per 4 KiB, which in a virtual machine takes about as long as filling it.
// Only the pages written are ever taken from the system, so a buffer may be
// asked for at the largest size it could need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct LargeBufferFree {
    size_t size = 0; // as asked for
    void operator()(uint8_t* bytes) const;
};
using LargeBuffer = std::unique_ptr<uint8_t[], LargeBufferFree>;

// `size` bytes, not cleared; null when there is no memory for them.
LargeBuffer AllocateLargeBuffer(size_t size);
