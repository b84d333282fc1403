#include "platform/large_buffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace {

constexpr size_t kHugePage = 2u << 20;

size_t MappedSize(size_t size) {
    return (size + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

// Mapped directly rather than through malloc: the allocator (and a
// sanitizer's, which would mark every byte of it) never sees it.
void LargeBufferFree::operator()(uint8_t* bytes) const {
    if (bytes)
        ::munmap(bytes, MappedSize(size));
}

LargeBuffer AllocateLargeBuffer(size_t size) {
    if (size == 0 || size > SIZE_MAX - 2 * kHugePage)
        return LargeBuffer(nullptr, LargeBufferFree{size});
    // One huge page more than needed, then cut to a huge-page boundary.
    const size_t mapped = MappedSize(size);
    void* area = ::mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        return LargeBuffer(nullptr, LargeBufferFree{size});
    auto* start = static_cast<uint8_t*>(area);
    const size_t head = (kHugePage - reinterpret_cast<uintptr_t>(start) % kHugePage) % kHugePage;
    if (head)
        ::munmap(start, head);
    ::munmap(start + head + mapped, kHugePage - head);
#ifdef MADV_HUGEPAGE
    // Only a hint: without huge pages the buffer works all the same. Below
    // an eighth of one, clearing a huge page costs more than the faults it
    // saves.
    if (size >= kHugePage / 8)
        (void)::madvise(start + head, mapped, MADV_HUGEPAGE);
#endif
    return LargeBuffer(start + head, LargeBufferFree{size});
}
