/*
 * Checks the blocks CreateDib builds, the functions that measure a bitmap header, and the release
 * of blocks by FreeDib. The creation tests hand each new handle to a LockedBlock and read the
 * header and bytes through it, while the counting tests pass a plain byte vector, since a pointer
 * to a header is enough for them. Parameter tables carry the expected numbers. The tests for
 * refused sizes and for freeing compare MemLiveBlockCount before and after, so a block left behind
 * shows.
 */
#include "image/dib.h"

#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "tests/image/block_view.h"

namespace {

struct DepthCase {
    uint32_t requested;
    uint16_t bitCount;
};

class CreateDibDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(CreateDibDepth, RoundsTheBitCount) {
    LockedBlock dib(CreateDib(3, 2, GetParam().requested));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.header().biBitCount, GetParam().bitCount);
}

// A request goes up to the next depth of 1, 4, 8, 16 or 24, so 5 gives 8 and 17 gives 24. Beyond
// 24 the result is 4, even for 32.
INSTANTIATE_TEST_SUITE_P(Counts, CreateDibDepth,
                         testing::Values(DepthCase{0, 1}, DepthCase{1, 1}, DepthCase{2, 4},
                                         DepthCase{5, 8}, DepthCase{12, 16}, DepthCase{17, 24},
                                         DepthCase{24, 24}, DepthCase{25, 4}, DepthCase{32, 4},
                                         DepthCase{0xFFFFFFFF, 4}));

struct LayoutCase {
    uint32_t width;
    uint32_t height;
    uint32_t bitCount;
    uint32_t tableBytes; // DibPaletteSize
    uint32_t numColors;
    // Bytes per row, padded to a multiple of 4: 9 pixels at 4 bits need 5 bytes and take 8; 5
    // pixels at 24 bits need 15 and take 16.
    uint32_t stride;
};

class CreateDibLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(CreateDibLayout, HeaderTableAndZeroRows) {
    const LayoutCase& c = GetParam();
    LockedBlock dib(CreateDib(c.width, c.height, c.bitCount));
    ASSERT_TRUE(dib);
    const BITMAPINFOHEADER h = dib.header();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, static_cast<int32_t>(c.width));
    EXPECT_EQ(h.biHeight, static_cast<int32_t>(c.height));
    EXPECT_EQ(h.biPlanes, 1);
    // At 16 bits three colour masks follow the header. They count as 12 table bytes but as no
    // colours.
    EXPECT_EQ(h.biCompression, c.bitCount == 16 ? BI_BITFIELDS : BI_RGB);
    EXPECT_EQ(h.biSizeImage, 0u);
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(DibPaletteSize(dib.bytes()), c.tableBytes);
    EXPECT_EQ(DibNumColors(dib.bytes()), c.numColors);
    EXPECT_EQ(DibBits(dib.bytes()) - dib.bytes(), 40 + c.tableBytes);
    // For 9 x 3 at 1 bit this is 40 + 8 + 4 * 3 = 60 bytes.
    EXPECT_EQ(dib.size(), 40u + c.tableBytes + uint64_t{c.stride} * c.height);
    // Colour tables (all black) and every pixel byte start at zero.
    size_t zeroFrom = c.bitCount == 16 ? 52 : 40;
    // At 16 bits the scan starts behind the masks, which are not zero.
    for (size_t i = zeroFrom; i < dib.size(); ++i)
        ASSERT_EQ(dib.bytes()[i], 0) << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Depths, CreateDibLayout,
    testing::Values(LayoutCase{9, 3, 1, 8, 2, 4}, LayoutCase{9, 3, 4, 64, 16, 8},
                    LayoutCase{1, 1, 4, 64, 16, 4}, LayoutCase{5, 2, 8, 1024, 256, 8},
                    LayoutCase{3, 4, 16, 12, 0, 8}, LayoutCase{5, 2, 24, 0, 0, 16},
                    LayoutCase{0, 0, 24, 0, 0, 0}));

TEST(CreateDib, SixteenBitsCarryTheRgb565Masks) {
    LockedBlock dib(CreateDib(3, 2, 16));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.u32(40), 0xF800u);
    EXPECT_EQ(dib.u32(44), 0x07E0u);
    EXPECT_EQ(dib.u32(48), 0x001Fu);
    EXPECT_EQ(DibBits(dib.bytes()) - dib.bytes(), 52);
}

TEST(CreateDib, SizesThatCannotBeRepresentedFail) {
    size_t before = MemLiveBlockCount();
    constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();
    EXPECT_EQ(CreateDib(kMax, 1, 24), nullptr);                // width beyond i32
    EXPECT_EQ(CreateDib(1, 0x80000000u, 8), nullptr);          // height beyond i32
    // Each side fits a signed 32-bit field here; only the product is too large.
    EXPECT_EQ(CreateDib(0x7FFFFFFF, 0x7FFFFFFF, 24), nullptr); // ~2^64 bytes
    EXPECT_EQ(MemLiveBlockCount(), before);
}

// Counting works on any header in memory, not only on blocks.
struct CountCase {
    uint32_t headerSize;
    uint16_t bitCount;
    uint32_t clrUsed;
    uint32_t numColors;
    uint32_t paletteSize;
};

std::vector<uint8_t> HeaderBytes(const CountCase& c) {
    // The buffer stays 40 bytes long for a 12-byte header too, with zeros behind it.
    std::vector<uint8_t> bytes(40, 0);
    if (c.headerSize == 40) {
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biBitCount = c.bitCount;
        h.biClrUsed = c.clrUsed;
        std::memcpy(bytes.data(), &h, sizeof h);
    } else {
        BITMAPCOREHEADER h{12, 2, 2, 1, c.bitCount};
        std::memcpy(bytes.data(), &h, sizeof h);
    }
    return bytes;
}

class DibCounting : public testing::TestWithParam<CountCase> {};

TEST_P(DibCounting, ColoursAndTableBytes) {
    const CountCase& c = GetParam();
    std::vector<uint8_t> header = HeaderBytes(c);
    EXPECT_EQ(DibNumColors(header.data()), c.numColors);
    EXPECT_EQ(DibPaletteSize(header.data()), c.paletteSize);
    EXPECT_EQ(DibBits(header.data()) - header.data(), c.headerSize + c.paletteSize);
}

// A nonzero clrUsed overrides the count implied by the depth: 4 bits with 5 used gives 5 entries
// of 4 bytes, 20 in all. Entries after a 12-byte header take 3 bytes, so 256 make 768. At 16 bits
// the size is the 12 mask bytes whatever clrUsed says, although biCompression is left at zero.
INSTANTIATE_TEST_SUITE_P(Headers, DibCounting,
                         testing::Values(CountCase{40, 4, 5, 5, 20}, CountCase{40, 24, 5, 5, 20},
                                         CountCase{40, 24, 0, 0, 0}, CountCase{40, 16, 0, 0, 12},
                                         CountCase{40, 16, 5, 5, 12}, CountCase{40, 1, 0, 2, 8},
                                         CountCase{40, 8, 0, 256, 1024}, CountCase{40, 32, 0, 0, 0},
                                         CountCase{12, 8, 0, 256, 768}, CountCase{12, 4, 0, 16, 48},
                                         CountCase{12, 24, 0, 0, 0}));

TEST(FreeDib, IgnoresNullAndDeadHandles) {
    size_t before = MemLiveBlockCount();
    FreeDib(nullptr);
    MemHandle block = CreateDib(2, 2, 4);
    MemLock(block); // a block handed over locked is freed all the same
    FreeDib(block);
    EXPECT_FALSE(MemIsLive(block));
    // The handle is already dead, so this second call must change nothing.
    FreeDib(block);
    EXPECT_EQ(MemLiveBlockCount(), before);
}

} // namespace
