/*
 * Exercises memory blocks through their handles: allocating, locking, resizing and freeing, then
 * the usage counters and the failure and fill settings. Bytes are reached only between a lock and
 * its unlock, and a locked block cannot be resized. A successful resize returns the handle to use
 * from then on, while a failed one returns null and leaves the old block with the caller. Two
 * helpers write and check a byte pattern across resizes.
 */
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
    // No block is allocated after the free, so the old handle value cannot belong to a new one.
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
    // The result says whether a lock was released, so the last unlock returns true as well.
    EXPECT_TRUE(MemUnlock(block));
    EXPECT_TRUE(MemUnlock(block));
    EXPECT_EQ(MemLockCount(block), 0u);
    MemFree(block);
}

// Byte i holds i * 7 + 1 cut to 8 bits: 1, 8, 15 and so on, with 253 at i = 36 followed by 4. The
// values repeat only after 256 bytes, so shifted data shows up.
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
    // Growing to 64 bytes would work on an unlocked block, so only the lock can cause this
    // refusal.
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
    // Unlike the maximum, 2^63 does not wrap when a little is added, so it must be refused for its
    // size alone.
    EXPECT_EQ(MemAlloc(uint64_t{1} << 63, false), nullptr);
    EXPECT_EQ(MemLiveBlockCount(), before);
}

// The seams hold process-wide settings; each test puts them back.
class MemorySeams : public testing::Test {
protected:
    // Runs even after a failed assertion ends a test early, so a low threshold cannot break the
    // tests that follow.
    void TearDown() override {
        MemSetFailureThreshold(std::numeric_limits<uint64_t>::max());
        MemSetFreshFill(false);
    }
};

TEST_F(MemorySeams, UsageCountsRequestsAndPeakLiveBytes) {
    MemResetUsage();
    uint64_t base = MemGetUsage().liveBytes;
    MemHandle a = MemAlloc(1000, false);
    MemHandle b = MemAlloc(300, true);
    // Beyond the address space: refused, still counted as asked.
    EXPECT_EQ(MemResize(b, std::numeric_limits<uint64_t>::max()), nullptr);
    b = MemResize(b, 5000);
    ASSERT_NE(b, nullptr);
    // Freed only after the resize, so the peak still holds these bytes: 1000 + 300 + 5000 = 6300
    // above base.
    MemFree(a);
    MemUsage usage = MemGetUsage();
    EXPECT_EQ(usage.largestRequest, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(usage.liveBytes, base + 5000);
    // While b grew, its old 300 bytes lived beside the new 5000.
    EXPECT_EQ(usage.peakLiveBytes, base + 6300);
    // The reset clears the largest request but restarts the peak from the bytes still live, here
    // the 5000 of b.
    MemResetUsage();
    EXPECT_EQ(MemGetUsage().largestRequest, 0u);
    EXPECT_EQ(MemGetUsage().peakLiveBytes, base + 5000);
    MemFree(b);
    EXPECT_EQ(MemGetUsage().liveBytes, base);
}

TEST_F(MemorySeams, FailureThresholdRefusesLargeRequestsOnly) {
    MemSetFailureThreshold(100);
    // The threshold itself is refused: 100 fails and 99 passes.
    EXPECT_EQ(MemAlloc(100, true), nullptr);
    MemHandle block = MemAlloc(99, false);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(MemResize(block, 100), nullptr);
    EXPECT_EQ(MemSize(block), 99u); // the old block stays the caller's
    MemSetFailureThreshold(std::numeric_limits<uint64_t>::max());
    block = MemResize(block, 100);
    EXPECT_NE(block, nullptr);
    MemFree(block);
}

TEST_F(MemorySeams, FreshFillMarksEveryByteNobodyAskedToZero) {
    MemSetFreshFill(true);
    MemHandle zeroed = MemAlloc(16, true);
    MemHandle block = BlockOfPattern(8);
    // The 8 pattern bytes must survive, and the 56 new ones must carry the fill byte.
    block = MemResize(block, 64);
    ASSERT_NE(block, nullptr);
    ExpectPattern(block, 8);
    auto* bytes = static_cast<uint8_t*>(MemLock(block));
    for (int i = 8; i < 64; ++i)
        ASSERT_EQ(bytes[i], kMemFreshFillByte) << i;
    MemUnlock(block);
    auto* zeros = static_cast<uint8_t*>(MemLock(zeroed));
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(zeros[i], 0) << i;
    MemUnlock(zeroed);
    MemFree(zeroed);
    MemFree(block);
}

} // namespace
