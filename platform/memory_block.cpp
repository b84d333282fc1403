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

MemUsage g_usage;
uint64_t g_failFrom = std::numeric_limits<uint64_t>::max();
bool g_freshFill = false;

// Notes a request; false when the failure threshold refuses it.
bool Admit(uint64_t size) {
    if (size > g_usage.largestRequest)
        g_usage.largestRequest = size;
    return size < g_failFrom;
}

void AddLive(uint64_t added, uint64_t removed) {
    g_usage.liveBytes = g_usage.liveBytes + added - removed;
    if (g_usage.liveBytes > g_usage.peakLiveBytes)
        g_usage.peakLiveBytes = g_usage.liveBytes;
}

void FillFresh(unsigned char* bytes, size_t from, size_t to) {
    if (g_freshFill && to > from)
        std::memset(bytes + from, kMemFreshFillByte, to - from);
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
    if (!Admit(size) || !FitsAddressSpace(size))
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
    if (!zeroFill)
        FillFresh(bytes, 0, block->size);
    AddLive(block->size, 0);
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
    if (!MemIsLive(block) || block->locks != 0 || !Admit(size) || !FitsAddressSpace(size))
        return nullptr;
    size_t n = size ? static_cast<size_t>(size) : 1;
    void* p = std::realloc(block->bytes, n);
    if (!p)
        return nullptr;
    size_t old = block->size;
    block->bytes = static_cast<unsigned char*>(p);
    block->size = static_cast<size_t>(size);
    FillFresh(block->bytes, old, block->size);
    AddLive(block->size, old);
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
    AddLive(0, block->size);
    std::free(block->bytes);
    delete block;
}

size_t MemLiveBlockCount() {
    return LiveBlocks().size();
}

MemUsage MemGetUsage() {
    return g_usage;
}

void MemResetUsage() {
    g_usage.largestRequest = 0;
    g_usage.peakLiveBytes = g_usage.liveBytes;
}

void MemSetFailureThreshold(uint64_t size) {
    g_failFrom = size;
}

void MemSetFreshFill(bool on) {
    g_freshFill = on;
}
