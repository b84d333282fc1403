/*
 * Checks the packing of 8-bit blue, green and red into 5-6-5 words, for one pixel and for whole
 * rows with strides.
 */
#include "image/rgb565.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

struct PixelCase {
    uint8_t b, g, r;
    uint16_t rgb565;
};

class Rgb565Pixels : public testing::TestWithParam<PixelCase> {};

TEST_P(Rgb565Pixels, TakesTheTopBitsWithoutRounding) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(Rgb565FromBgr(c.b, c.g, c.r), c.rgb565);
    // The same pixel through the row conversion, as a little-endian word.
    uint8_t bgr[3] = {c.b, c.g, c.r};
    uint8_t word[2] = {};
    ConvertBgrRowsTo565(bgr, 3, word, 2, 1, 1);
    EXPECT_EQ(word[0] | word[1] << 8, c.rgb565);
}

// Each channel loses its low bits: 7, 3, 7 falls to 0, while 8, 4, 8 leaves one in each field,
// 0x0800 + 0x0020 + 0x0001 = 0x0821.
INSTANTIATE_TEST_SUITE_P(Pixels, Rgb565Pixels,
                         testing::Values(PixelCase{255, 255, 255, 0xFFFF},
                                         PixelCase{0, 0, 255, 0xF800}, PixelCase{0, 255, 0, 0x07E0},
                                         PixelCase{255, 0, 0, 0x001F}, PixelCase{7, 3, 7, 0x0000},
                                         PixelCase{8, 4, 8, 0x0821},
                                         PixelCase{128, 128, 128, 0x8410}));

TEST(Rgb565Rows, OddWidthRowsKeepTheirPadAndStrides) {
    // 3 pixels: source rows of 12 bytes (3 pad), destination rows of 8 (one pad word).
    std::vector<uint8_t> src = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0xEE, 0xEE, 0xEE,
                                8, 4, 8,   7, 3,   7, 0,   0, 0, 0xEE, 0xEE, 0xEE};
    // The 0x55 fill shows whether the pad was touched: bytes 6, 7, 14 and 15 must still hold it,
    // and no 0xEE from the source pad may appear.
    std::vector<uint8_t> dst(16, 0x55);
    ConvertBgrRowsTo565(src.data(), 12, dst.data(), 8, 3, 2);
    std::vector<uint8_t> want = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x55, 0x55,
                                 0x21, 0x08, 0x00, 0x00, 0x00, 0x00, 0x55, 0x55};
    EXPECT_EQ(dst, want);
}

} // namespace
