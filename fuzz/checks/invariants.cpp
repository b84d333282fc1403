/*
 * Gathers broken invariants as text and holds the checks that several targets share. TakeSnapshot
 * goes before the code under test and CheckNothingLeaked after it, once its blocks are released; a
 * block or descriptor taken in between and still held counts as a leak. CheckBlock looks at one
 * returned block, reading its header fields through bounded little-endian loads that give 0 past
 * the end.
 */
#include "fuzz/checks/invariants.h"

#include "fuzz/checks/workspace.h"
#include "image/dib.h"
#include "platform/block_owner.h"
#include "platform/byte_order.h"
#include "platform/file.h"

namespace {

// Descriptors are handed out lowest first, so a new handle shows it.
int LowestFreeDescriptor() {
    // The number is free again once closed, so two probes with nothing opened between them agree.
    // If 5 was lowest and is then leaked, the next probe gives 6 or more.
    FileHandle file = FileOpenRead("/dev/null", FileSharing::Unlocked);
    FileClose(file);
    return file;
}

uint32_t HeaderU32(const uint8_t* dib, size_t offset) {
    return LoadU32(dib, 40, offset);
}

uint16_t HeaderU16(const uint8_t* dib, size_t offset) {
    return LoadU16(dib, 40, offset);
}

// In a block under 52 bytes the missing masks load as 0 and are reported.
void CheckBitMasks(const uint8_t* dib, uint64_t size, Problems& problems) {
    static constexpr uint32_t kMasks[3] = {0xF800, 0x07E0, 0x001F};
    for (size_t i = 0; i < 3; ++i)
        if (LoadU32(dib, size, 40 + 4 * i) != kMasks[i])
            problems.add("16-bit block without the RGB565 bit masks");
}

void CheckLockedBlock(const uint8_t* dib, uint64_t size, const BlockShape& shape,
                      Problems& problems) {
    // The header loads below assume 40 readable bytes, so a shorter block ends the check here.
    if (size < 40) {
        problems.add("block smaller than its header");
        return;
    }
    uint16_t bitCount = HeaderU16(dib, 14);
    int32_t width = static_cast<int32_t>(HeaderU32(dib, 4));
    int32_t height = static_cast<int32_t>(HeaderU32(dib, 8));
    if (HeaderU32(dib, 0) != 40)
        problems.add("block header size is not 40");
    bool bmpDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24;
    if (shape.bitCount == kAnyBmpDepth ? !bmpDepth : bitCount != shape.bitCount)
        problems.add("block of " + std::to_string(bitCount) + " bits, expected " +
                     (shape.bitCount == kAnyBmpDepth ? std::string("1, 4, 8 or 24")
                                                     : std::to_string(shape.bitCount)));
    if ((shape.width >= 0 && width != shape.width) || (shape.height >= 0 && height != shape.height))
        problems.add("block of " + std::to_string(width) + " x " + std::to_string(height) +
                     ", expected " + std::to_string(shape.width) + " x " +
                     std::to_string(shape.height));
    if (shape.bitCount == 16)
        CheckBitMasks(dib, size, problems);
    uint64_t bitsOffset = static_cast<uint64_t>(DibBits(dib) - dib);
    uint64_t rows = HeaderU32(dib, 20);
    bool tooLarge = false;
    // Replaces the header's image size with stride x height. Width 3 and height 2 at 24 bits make
    // 2 rows of 12 bytes; with rows starting at byte 40 the block needs 64.
    if (shape.fullRows)
        tooLarge = width < 0 || height < 0 ||
                   __builtin_mul_overflow(RowStride(static_cast<uint64_t>(width), bitCount),
                                          static_cast<uint64_t>(height), &rows);
    // Compares rows with what is left after bitsOffset, as a sum could wrap; the test before it
    // keeps the subtraction from wrapping.
    if (tooLarge || bitsOffset > size || rows > size - bitsOffset)
        problems.add("pixel rows end past the block (" + std::to_string(bitsOffset) + " + " +
                     std::to_string(rows) + " > " + std::to_string(size) + ")");
}

} // namespace

// Empty text added to an empty collection leaves it empty, which CheckDecoded relies on.
void Problems::add(const std::string& what) {
    if (!m_text.empty())
        m_text += "; ";
    m_text += what;
}

ResourceSnapshot TakeSnapshot() {
    return {MemLiveBlockCount(), LowestFreeDescriptor()};
}

void CheckNothingLeaked(const ResourceSnapshot& before, Problems& problems) {
    size_t blocks = MemLiveBlockCount();
    // Fewer live blocks than before are reported as well as more.
    if (blocks != before.liveBlocks)
        problems.add(std::to_string(blocks) + " live blocks, " + std::to_string(before.liveBlocks) +
                     " before");
    int fd = LowestFreeDescriptor();
    if (fd != before.lowestFreeDescriptor)
        problems.add("descriptor " + std::to_string(before.lowestFreeDescriptor) +
                     " left open (lowest free is now " + std::to_string(fd) + ")");
    std::string left = FuzzWorkspace::Get().takeTempLeftovers();
    if (!left.empty())
        problems.add("left in the temporary folder: " + left);
}

void CheckBlock(MemHandle block, const BlockShape& shape, const char* what, Problems& problems) {
    // Kept apart so that the prefix stands once before the joined findings, and only when there
    // are some.
    Problems local;
    const BlockLock lock(block);
    if (!MemIsLive(block))
        local.add("not a live block");
    else if (lock.bytes())
        CheckLockedBlock(lock.bytes(), lock.size(), shape, local);
    else
        local.add("block cannot be locked");
    if (!local.empty())
        problems.add(std::string(what) + ": " + local.text());
}

// Testing offset against size first keeps size - offset from wrapping. With size 3, offset 1 loads
// and offset 2 gives 0.
uint16_t LoadU16(const uint8_t* bytes, size_t size, size_t offset) {
    return offset > size || size - offset < 2 ? 0 : GetU16Le(bytes + offset);
}

uint32_t LoadU32(const uint8_t* bytes, size_t size, size_t offset) {
    return offset > size || size - offset < 4 ? 0 : GetU32Le(bytes + offset);
}
