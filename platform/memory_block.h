// Movable memory blocks reached through opaque handles. The null handle is no
// block. Lock and unlock are cheap (blocks never move while locked), but the
// handle table knows every live block, so a stale handle is recognised.
#pragma once

#include <cstddef>
#include <cstdint>

struct MemoryBlock;
using MemHandle = MemoryBlock*;

// A new block of `size` bytes, zero-filled when asked, or null. Sizes that do
// not fit the address space fail like a failed allocation.
MemHandle MemAlloc(uint64_t size, bool zeroFill);

// Address of the block's first byte (stable until the matching unlock), or
// null for a handle that names no live block.
void* MemLock(MemHandle block);

// Ends one lock; false when the block was not locked or is not live.
bool MemUnlock(MemHandle block);

// Changes the block to `size` bytes, keeping its leading bytes. Gives the
// handle to use from now on, or null, in which case the old block is still
// valid and still the caller's. A locked block cannot be resized.
MemHandle MemResize(MemHandle block, uint64_t size);

// True when the handle names a live block.
bool MemIsLive(MemHandle block);

// Size in bytes of a live block, 0 otherwise.
uint64_t MemSize(MemHandle block);

// Number of outstanding locks of a live block, 0 otherwise.
unsigned MemLockCount(MemHandle block);

// Releases a live block; null and dead handles are ignored.
void MemFree(MemHandle block);

// Number of live blocks (for leak checks in tests and fuzzers).
size_t MemLiveBlockCount();

// Seams for tests and fuzzers that hold a reader to its allocations. They
// are process-wide settings of this one layer; nothing in the logic layers
// changes them.

// What the layer was asked for since the last MemResetUsage.
struct MemUsage {
    uint64_t largestRequest = 0; // largest MemAlloc or MemResize size, granted or not
    uint64_t liveBytes = 0;      // bytes of the live blocks now
    uint64_t peakLiveBytes = 0;  // most bytes live at once
};
MemUsage MemGetUsage();

// Starts a new measurement: the largest request is forgotten and the peak
// is the bytes live now.
void MemResetUsage();

// Allocations and resizes to `size` bytes or more fail from now on, like a
// failed allocation; UINT64_MAX (the default) lets all through.
void MemSetFailureThreshold(uint64_t size);

// While on, every byte no caller asked to have zeroed (a block allocated
// without zero-fill, the new tail of a grown block) starts as
// kMemFreshFillByte rather than whatever the C library gave, so a reader
// that leaves bytes unwritten shows it on every run.
inline constexpr uint8_t kMemFreshFillByte = 0xA5;
void MemSetFreshFill(bool on);
