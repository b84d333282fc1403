#include "memory_block.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_set>

struct MemoryBlock {
    unsigned char* bytes = nullptr;
    size_t size = 0;
    unsigned locks = 0;
};

namespace {

std::unordered_set<MemHandle>& LiveBlocks() {
    static std::unordered_set<MemHandle> live;
    return live;
}

bool FitsAddressSpace(uint64_t size) {
    return size <= static_cast<uint64_t>(std::numeric_limits<ptrdiff_t>::max());
}

// malloc(0) may give null; every block owns at least one byte.
unsigned char* AllocateBytes(size_t size, bool zeroFill) {
    size_t n = size ? size : 1;
    void* p = zeroFill ? std::calloc(n, 1) : std::malloc(n);
    return static_cast<unsigned char*>(p);
}

} // namespace

MemHandle MemAlloc(uint64_t size, bool zeroFill) {
    if (!FitsAddressSpace(size))
        return nullptr;
    unsigned char* bytes = AllocateBytes(static_cast<size_t>(size), zeroFill);
    if (!bytes)
        return nullptr;
    MemHandle block = new (std::nothrow) MemoryBlock{bytes, static_cast<size_t>(size), 0};
    if (!block) {
        std::free(bytes);
        return nullptr;
    }
    try {
        LiveBlocks().insert(block);
    } catch (...) {
        std::free(bytes);
        delete block;
        return nullptr;
    }
    return block;
}

bool MemIsLive(MemHandle block) {
    return block && LiveBlocks().count(block) != 0;
}

void* MemLock(MemHandle block) {
    if (!MemIsLive(block))
        return nullptr;
    ++block->locks;
    return block->bytes;
}

bool MemUnlock(MemHandle block) {
    if (!MemIsLive(block) || block->locks == 0)
        return false;
    --block->locks;
    return true;
}

MemHandle MemResize(MemHandle block, uint64_t size) {
    if (!MemIsLive(block) || block->locks != 0 || !FitsAddressSpace(size))
        return nullptr;
    size_t n = size ? static_cast<size_t>(size) : 1;
    void* p = std::realloc(block->bytes, n);
    if (!p)
        return nullptr;
    block->bytes = static_cast<unsigned char*>(p);
    block->size = static_cast<size_t>(size);
    return block;
}

uint64_t MemSize(MemHandle block) {
    return MemIsLive(block) ? block->size : 0;
}

unsigned MemLockCount(MemHandle block) {
    return MemIsLive(block) ? block->locks : 0;
}

void MemFree(MemHandle block) {
    if (!MemIsLive(block))
        return;
    LiveBlocks().erase(block);
    std::free(block->bytes);
    delete block;
}

size_t MemLiveBlockCount() {
    return LiveBlocks().size();
}
