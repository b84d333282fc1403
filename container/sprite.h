// One loaded sprite: the header values and, per view, the decoded image
// strip and mask, each owned by the sprite and freed with it.
#pragma once

#include <cstdint>

#include "container/container_fault.h"
#include "container/format.h"
#include "container/record_reader.h"
#include "platform/allocation_budget.h"
#include "platform/block_owner.h"
#include "platform/memory_block.h"
#include "platform/thread_pool.h"

struct LoadedSprite {
    TyxHeader header;  // as read (views as declared)
    int32_t views = 0; // header views, lowered to the largest number asked for
    // What callers compute with: views within 0 and the largest number asked
    // for, cycles 0 or more.
    HeaderCounts counts;
    // AllocationBound of the container file: what anything made from this
    // sprite (frames, sheets) may allocate.
    uint64_t memoryBound = kAllocationFloor;
    OwnedBlock images[kTyxMaxViews];
    OwnedBlock masks[kTyxMaxViews];

    // How far the load got, for callers that must tell an untouched entry
    // from one set to null: the header was read; image entries below
    // `imageSlots` and mask entries below `maskSlots` were set.
    bool headerRead = false;
    int32_t imageSlots = 0;
    int32_t maskSlots = 0;
};

// How members are decoded; tests put their own in to watch the loader. The
// members of a load are decoded at the same time on the pool's threads, in
// no fixed order, so both must be safe to call concurrently (each call gets
// a file of its own). They must not touch the cursor: the loader shows the
// wait cursor itself, on its caller's thread.
// Each takes what its block needs from the load's budget before making it,
// and gives null (the refusal noted in the budget) when it does not fit.
struct MemberDecoders {
    MemHandle (*image)(const char* path, int32_t depth, AllocationBudget& budget);
    MemHandle (*mask)(const char* path, AllocationBudget& budget);
};

// The decoders the program uses: the JPEG loaders (RGB565 at depth 16, else
// 24-bit) and the BMP reader for 4-bit masks.
const MemberDecoders& StandardDecoders();

struct LoadOptions {
    int32_t depth = 16;
    int32_t maxViews = kTyxMaxViews;          // larger values are still cut to 8
    const MemberDecoders* decoders = nullptr; // null: StandardDecoders()
    ThreadPool* pool = nullptr;               // null: ThreadPool::Shared()
    // Inflated bytes kept in memory for the members' copying while it lags
    // behind the inflation; the rest is read back from the temporary file.
    size_t heldInflated = 64u << 20;
    // What the decoded pictures may take together; 0: AllocationBound of the
    // container file's size (of the floor alone when that size is unknown).
    uint64_t memoryBound = 0;
    // Views after one whose image does not decode are still loaded; the
    // damaged view's entries stay null. For callers that report each damaged
    // view themselves (an export that may skip them).
    bool pastDamagedViews = false;
};

// Loads the container at `path` into `sprite` (which should be fresh). Views
// load in order until one's image cannot be decoded; that view's image stays
// null and loading stops, still a success. A mask that cannot be read stays
// null and loading goes on. Pictures that together need more than the memory
// bound fail the load (PicturesTooLarge) and none is kept. On a failure
// part-way, whatever was loaded stays in `sprite`. No temporary file is left
// behind. The members are extracted in one pass and decoded on the pool as
// they come out; the result is the same for any number of threads. The wait
// cursor shows from start to end.
ContainerStatus LoadSprite(const char* path, const LoadOptions& options, LoadedSprite* sprite);

// Moves the blocks the load stored into the caller's handle arrays (eight
// each); entries the load did not reach are left as they were.
void HandOverBlocks(LoadedSprite& sprite, MemHandle* images, MemHandle* masks);
