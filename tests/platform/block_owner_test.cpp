// Owners and locks of memory blocks: every block an owner held is freed once,
// moves hand it on, and a lock ends with its holder.
#include <gtest/gtest.h>

#include <utility>

#include "platform/block_owner.h"

TEST(OwnedBlock, FreesWhatItHoldsOnceAndHandsItOnByMoving) {
    const size_t before = MemLiveBlockCount();
    {
        OwnedBlock a(MemAlloc(16, true));
        MemHandle raw = a.get();
        OwnedBlock b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), raw);
        OwnedBlock c;
        c = std::move(b);
        EXPECT_EQ(c.get(), raw);
        c.reset(MemAlloc(8, false)); // the first block goes now
        EXPECT_FALSE(MemIsLive(raw));
        EXPECT_EQ(MemLiveBlockCount(), before + 1);
        MemHandle kept = c.release();
        EXPECT_FALSE(c);
        EXPECT_TRUE(MemIsLive(kept));
        c.reset(kept);
    }
    EXPECT_EQ(MemLiveBlockCount(), before);
}

TEST(BlockLock, LocksForItsLifeAndGivesNothingForNoBlock) {
    OwnedBlock block(MemAlloc(24, true));
    {
        BlockLock lock(block.get());
        ASSERT_NE(lock.bytes(), nullptr);
        EXPECT_EQ(lock.size(), 24u);
        EXPECT_EQ(MemLockCount(block.get()), 1u);
    }
    EXPECT_EQ(MemLockCount(block.get()), 0u);
    BlockLock none(nullptr);
    EXPECT_EQ(none.bytes(), nullptr);
    EXPECT_EQ(none.size(), 0u);
}
