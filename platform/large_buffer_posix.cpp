#include "platform/large_buffer.h"

#include <cstdlib>
#include <sys/mman.h>

namespace {

constexpr size_t kHugePage = 2u << 20;

} // namespace

void LargeBufferFree::operator()(uint8_t* bytes) const {
    std::free(bytes);
}

LargeBuffer AllocateLargeBuffer(size_t size) {
    void* bytes = nullptr;
    if (size == 0 || posix_memalign(&bytes, kHugePage, size) != 0)
        return nullptr;
#ifdef MADV_HUGEPAGE
    // Only a hint: without huge pages the buffer works all the same.
    (void)madvise(bytes, size, MADV_HUGEPAGE);
#endif
    return LargeBuffer(static_cast<uint8_t*>(bytes));
}
