#include "platform/memory_block.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(MemoryBlock, ZeroFilledBlockIsLiveAndSized) {
    size_t before = MemLiveBlockCount();
    MemHandle block = MemAlloc(64, true);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(MemIsLive(block));
    EXPECT_EQ(MemSize(block), 64u);
    EXPECT_EQ(MemLiveBlockCount(), before + 1);
    auto* bytes = static_cast<uint8_t*>(MemLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    MemUnlock(block);
    MemFree(block);
    EXPECT_EQ(MemLiveBlockCount(), before);
}

TEST(MemoryBlock, ValidityQueryKnowsFreedAndNullHandles) {
    MemHandle block = MemAlloc(0, false);
    ASSERT_NE(block, nullptr); // an empty block is still a block
    EXPECT_TRUE(MemIsLive(block));
    MemFree(block);
    EXPECT_FALSE(MemIsLive(block));
    EXPECT_FALSE(MemIsLive(nullptr));
    // Every operation on a dead handle is refused or ignored.
    EXPECT_EQ(MemLock(block), nullptr);
    EXPECT_FALSE(MemUnlock(block));
    EXPECT_EQ(MemResize(block, 8), nullptr);
    EXPECT_EQ(MemSize(block), 0u);
    MemFree(block);
    MemFree(nullptr);
}

TEST(MemoryBlock, LocksAreCounted) {
    MemHandle block = MemAlloc(4, false);
    EXPECT_FALSE(MemUnlock(block)); // not locked
    void* first = MemLock(block);
    void* second = MemLock(block);
    EXPECT_EQ(first, second);
    EXPECT_EQ(MemLockCount(block), 2u);
    EXPECT_TRUE(MemUnlock(block));
    EXPECT_TRUE(MemUnlock(block));
    EXPECT_EQ(MemLockCount(block), 0u);
    MemFree(block);
}

MemHandle BlockOfPattern(uint64_t size) {
    MemHandle block = MemAlloc(size, false);
    auto* bytes = static_cast<uint8_t*>(MemLock(block));
    for (uint64_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    MemUnlock(block);
    return block;
}

void ExpectPattern(MemHandle block, uint64_t count) {
    auto* bytes = static_cast<uint8_t*>(MemLock(block));
    ASSERT_NE(bytes, nullptr);
    for (uint64_t i = 0; i < count; ++i)
        ASSERT_EQ(bytes[i], static_cast<uint8_t>(i * 7 + 1)) << i;
    MemUnlock(block);
}

TEST(MemoryBlock, ResizeKeepsLeadingBytes) {
    MemHandle block = BlockOfPattern(100);
    MemHandle grown = MemResize(block, 100000);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(MemSize(grown), 100000u);
    ExpectPattern(grown, 100);
    MemHandle shrunk = MemResize(grown, 10);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(MemSize(shrunk), 10u);
    ExpectPattern(shrunk, 10);
    MemFree(shrunk);
}

TEST(MemoryBlock, FailedResizeLeavesTheOldBlockValid) {
    MemHandle block = BlockOfPattern(32);
    // A size beyond the address space, and a locked block, both fail.
    EXPECT_EQ(MemResize(block, std::numeric_limits<uint64_t>::max()), nullptr);
    MemLock(block);
    EXPECT_EQ(MemResize(block, 64), nullptr);
    MemUnlock(block);
    EXPECT_TRUE(MemIsLive(block));
    EXPECT_EQ(MemSize(block), 32u);
    ExpectPattern(block, 32);
    MemFree(block);
}

TEST(MemoryBlock, SizeBeyondAddressSpaceFailsLikeAllocation) {
    size_t before = MemLiveBlockCount();
    EXPECT_EQ(MemAlloc(std::numeric_limits<uint64_t>::max(), true), nullptr);
    EXPECT_EQ(MemAlloc(uint64_t{1} << 63, false), nullptr);
    EXPECT_EQ(MemLiveBlockCount(), before);
}

} // namespace
