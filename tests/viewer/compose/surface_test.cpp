/*
 * Checks a 16-bit pixel surface: padded row sizes, refused and empty sizes, bottom-up storage and
 * the detection of fields that contradict one another. A surface is sized by Create, after which
 * the tests read its public fields and reach pixels through Row, counted from the bottom, or
 * PixelFromTop, counted from the top. Positions outside the surface must give a null row or a zero
 * pixel.
 */
#include <gtest/gtest.h>

#include <climits>

#include "viewer/compose/surface.h"

namespace {

TEST(Surface565, StrideRoundsRowsUpToFourBytes) {
    const struct {
        int32_t width;
        int32_t stride;
    } cases[] = {{0, 0}, {1, 4}, {2, 4}, {3, 8}, {100, 200}, {101, 204}};
    for (const auto& c : cases) {
        Surface565 s;
        ASSERT_TRUE(s.Create(c.width, 3)) << c.width;
        EXPECT_EQ(s.stride, c.stride) << c.width;
        EXPECT_EQ(s.bytes.size(), size_t(c.stride) * 3) << c.width;
        EXPECT_TRUE(s.IsConsistent());
    }
}

// The 4 x 4 Create comes first so that there is something to lose: a refused size must clear the
// old surface, not keep it.
TEST(Surface565, RefusesNegativeAndHugeSizesAndIsLeftEmpty) {
    const struct {
        int32_t w, h;
    } cases[] = {{-1, 10}, {10, -1}, {INT32_MAX, 1}, {40000, 40000}, {1, INT32_MAX}};
    for (const auto& c : cases) {
        Surface565 s;
        ASSERT_TRUE(s.Create(4, 4));
        EXPECT_FALSE(s.Create(c.w, c.h)) << c.w << " x " << c.h;
        EXPECT_EQ(s.width, 0);
        EXPECT_EQ(s.height, 0);
        EXPECT_EQ(s.stride, 0);
        EXPECT_TRUE(s.bytes.empty());
        EXPECT_EQ(s.Row(0), nullptr);
    }
}

TEST(Surface565, EmptySurfaceIsValid) {
    Surface565 s;
    EXPECT_TRUE(s.Create(0, 0));
    EXPECT_TRUE(s.Create(0, 5));
    EXPECT_TRUE(s.Create(5, 0));
    EXPECT_TRUE(s.bytes.empty());
    EXPECT_EQ(s.Row(0), nullptr);
}

TEST(Surface565, RowsCountFromTheBottomAndStartZeroed) {
    Surface565 s;
    ASSERT_TRUE(s.Create(3, 2));
    for (uint8_t b : s.bytes)
        ASSERT_EQ(b, 0);
    s.Row(0)[2] = 0x1234; // bottom row, last column
    s.Row(1)[0] = 0xABCD; // top row, first column
    EXPECT_EQ(s.PixelFromTop(2, 1), 0x1234);
    EXPECT_EQ(s.PixelFromTop(0, 0), 0xABCD);
    EXPECT_EQ(s.bytes[4], 0x34); // little-endian word at offset 2 x 2
    EXPECT_EQ(s.bytes[8], 0xCD); // second row starts after the 8-byte stride
    EXPECT_EQ(s.Row(2), nullptr);
    EXPECT_EQ(s.Row(-1), nullptr);
    // Column 3 lies in the padding word of the 8-byte row, so it exists in memory but not in the
    // picture.
    EXPECT_EQ(s.PixelFromTop(3, 0), 0);
    EXPECT_EQ(s.PixelFromTop(0, -1), 0);
}

TEST(Surface565, FieldsThatDisagreeAreNoticed) {
    Surface565 s;
    ASSERT_TRUE(s.Create(4, 4));
    // Four rows of 8 bytes make 32; a fifth row would need 40, so Row must give nothing.
    s.height = 5;
    EXPECT_FALSE(s.IsConsistent());
    EXPECT_EQ(s.Row(0), nullptr);
    s.height = 4;
    s.stride = 6;
    EXPECT_FALSE(s.IsConsistent());
}

} // namespace
