/*
 * Hands out heap blocks behind pointers to small records and keeps a set of the live ones. A
 * handle is looked up in that set before it is dereferenced, so one already freed is refused
 * rather than read. Allocation checks the request, gets the bytes and registers the record;
 * freeing takes the record out of the set first and then releases the bytes.
 */
#include "memory_block.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <unordered_set>

struct MemoryBlock {
    unsigned char* bytes = nullptr;
    size_t size = 0;
    unsigned locks = 0;
};

namespace {

// Blocks are made and freed on pool threads (views decode concurrently): one
// mutex guards the table, the usage figures, the settings and every block's
// lock count. The bytes themselves are allocated and released outside it.
std::mutex g_mutex;
using Guard = std::lock_guard<std::mutex>;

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

// A shrinking resize passes `to` below `from`; the test skips it before the subtraction could
// wrap.
void FillFresh(unsigned char* bytes, size_t from, size_t to) {
    if (to > from)
        std::memset(bytes + from, kMemFreshFillByte, to - from);
}

// Passing this also makes the later casts to size_t lossless where size_t has 32 bits.
bool FitsAddressSpace(uint64_t size) {
    return size <= static_cast<uint64_t>(std::numeric_limits<ptrdiff_t>::max());
}

// malloc(0) may give null; every block owns at least one byte.
unsigned char* AllocateBytes(size_t size, bool zeroFill) {
    size_t n = size ? size : 1;
    void* p = zeroFill ? std::calloc(n, 1) : std::malloc(n);
    return static_cast<unsigned char*>(p);
}

// Call with g_mutex held. Only the address is compared, so a dangling handle is not read here.
bool IsLive(MemHandle block) {
    return block && LiveBlocks().count(block) != 0;
}

} // namespace

MemHandle MemAlloc(uint64_t size, bool zeroFill) {
    bool freshFill = false;
    {
        Guard guard(g_mutex);
        if (!Admit(size) || !FitsAddressSpace(size))
            return nullptr;
        freshFill = g_freshFill && !zeroFill;
    }
    unsigned char* bytes = AllocateBytes(static_cast<size_t>(size), zeroFill);
    if (!bytes)
        return nullptr;
    if (freshFill)
        FillFresh(bytes, 0, static_cast<size_t>(size));
    MemHandle block = new (std::nothrow) MemoryBlock{bytes, static_cast<size_t>(size), 0};
    if (!block) {
        std::free(bytes);
        return nullptr;
    }
    Guard guard(g_mutex);
    // The insert may throw for lack of memory; the caller gets null instead.
    try {
        LiveBlocks().insert(block);
    } catch (...) {
        std::free(bytes);
        delete block;
        return nullptr;
    }
    AddLive(block->size, 0);
    return block;
}

bool MemIsLive(MemHandle block) {
    Guard guard(g_mutex);
    return IsLive(block);
}

void* MemLock(MemHandle block) {
    Guard guard(g_mutex);
    if (!IsLive(block))
        return nullptr;
    ++block->locks;
    return block->bytes;
}

bool MemUnlock(MemHandle block) {
    Guard guard(g_mutex);
    // The zero test keeps the unsigned count from wrapping on a surplus unlock.
    if (!IsLive(block) || block->locks == 0)
        return false;
    --block->locks;
    return true;
}

// Holds the mutex across the realloc, so no MemLock can hand out an address while the bytes move.
// The handle stays the same, as only the record's pointer changes.
MemHandle MemResize(MemHandle block, uint64_t size) {
    Guard guard(g_mutex);
    if (!IsLive(block) || block->locks != 0 || !Admit(size) || !FitsAddressSpace(size))
        return nullptr;
    size_t n = size ? static_cast<size_t>(size) : 1;
    void* p = std::realloc(block->bytes, n);
    // A failed realloc leaves the old bytes in place, and the record is still unchanged here.
    if (!p)
        return nullptr;
    size_t old = block->size;
    block->bytes = static_cast<unsigned char*>(p);
    block->size = static_cast<size_t>(size);
    if (g_freshFill)
        FillFresh(block->bytes, old, block->size);
    // A block that grows may be copied: old and new bytes live at once.
    AddLive(block->size, 0);
    // Growing a lone 100-byte block to 150 lifts the peak to at least 250 before the live figure
    // settles at 150.
    AddLive(0, old);
    return block;
}

uint64_t MemSize(MemHandle block) {
    Guard guard(g_mutex);
    return IsLive(block) ? block->size : 0;
}

unsigned MemLockCount(MemHandle block) {
    Guard guard(g_mutex);
    return IsLive(block) ? block->locks : 0;
}

void MemFree(MemHandle block) {
    {
        Guard guard(g_mutex);
        if (!IsLive(block))
            return;
        // Once out of the set, the block cannot be found by another call, so a second free returns
        // early and the bytes can go outside the mutex.
        LiveBlocks().erase(block);
        AddLive(0, block->size);
    }
    std::free(block->bytes);
    delete block;
}

size_t MemLiveBlockCount() {
    Guard guard(g_mutex);
    return LiveBlocks().size();
}

MemUsage MemGetUsage() {
    Guard guard(g_mutex);
    return g_usage;
}

void MemResetUsage() {
    Guard guard(g_mutex);
    g_usage.largestRequest = 0;
    g_usage.peakLiveBytes = g_usage.liveBytes;
}

void MemSetFailureThreshold(uint64_t size) {
    Guard guard(g_mutex);
    g_failFrom = size;
}

void MemSetFreshFill(bool on) {
    Guard guard(g_mutex);
    g_freshFill = on;
}
