/*
 * Checks how a 4-bit mask is described by LayoutMask and then read code by code. LayoutMask
 * settles the stride and how many rows the bytes really hold; MaskCodeAt relies on that layout and
 * answers 0 outside it.
 */
#include <gtest/gtest.h>

#include "compose_fixtures.h"
#include "viewer/compose/mask_layout.h"

namespace {

TEST(MaskLayout, HighNibbleIsTheEvenColumn) {
    const uint8_t row[] = {0xF7, 0x2C};
    EXPECT_EQ(MaskCodeInRow(row, 0), 15);
    EXPECT_EQ(MaskCodeInRow(row, 1), 7);
    EXPECT_EQ(MaskCodeInRow(row, 2), 2);
    EXPECT_EQ(MaskCodeInRow(row, 3), 12);
}

TEST(MaskLayout, ReadsRowsBottomUpWithTheirOwnStride) {
    // 9 columns: 5 bytes of codes, stride 8.
    const TestMask mask = MakeMask({"123456789", "ABCDEF012"});
    MaskLayout layout;
    ASSERT_TRUE(LayoutMask(mask.source, layout));
    EXPECT_EQ(layout.stride, 8);
    EXPECT_EQ(layout.columns, 9);
    EXPECT_EQ(layout.rows, 2);
    // Row 0 is the bottom one. Column 8 is the high nibble of the fifth byte, so a wrong stride or
    // nibble order would show here.
    EXPECT_EQ(MaskCodeAt(layout, 0, 0), 0xA); // bottom row is the last one written
    EXPECT_EQ(MaskCodeAt(layout, 0, 8), 0x2);
    EXPECT_EQ(MaskCodeAt(layout, 1, 0), 0x1);
    EXPECT_EQ(MaskCodeAt(layout, 1, 8), 0x9);
}

TEST(MaskLayout, CodesOutsideTheMaskAreTransparent) {
    const TestMask mask = MakeMask({"FFF", "FFF"});
    MaskLayout layout;
    ASSERT_TRUE(LayoutMask(mask.source, layout));
    EXPECT_EQ(MaskCodeAt(layout, 0, 3), 0); // narrower than the frame
    EXPECT_EQ(MaskCodeAt(layout, 2, 0), 0); // lower than the image
    EXPECT_EQ(MaskCodeAt(layout, -1, 0), 0);
    EXPECT_EQ(MaskCodeAt(layout, 0, -1), 0);
}

// A row counts once its code bytes are there, even if its padding is not. Ten codes take 5 bytes
// of the 8-byte stride, so 16 + 5 bytes hold three rows and 16 + 4 only two.
TEST(MaskLayout, RowsBeyondTheAvailableBytesAreNotRead) {
    const TestMask mask = MakeMask({"FFFFFFFFFF", "FFFFFFFFFF", "FFFFFFFFFF"}); // stride 8
    const struct {
        uint64_t size;
        int32_t rows;
    } cases[] = {{24, 3}, {16 + 5, 3}, {16 + 4, 2}, {8 + 5, 2}, {8 + 4, 1}, {5, 1}, {4, 0}, {0, 0}};
    for (const auto& c : cases) {
        MaskSource source = mask.source;
        // Only the stated size shrinks; the buffer keeps its 24 bytes.
        source.size = c.size;
        MaskLayout layout;
        ASSERT_TRUE(LayoutMask(source, layout));
        EXPECT_EQ(layout.rows, c.rows) << c.size;
    }
}

TEST(MaskLayout, OnlyFourBitMasksCount) {
    const TestMask mask = MakeMask({"FF"});
    for (uint16_t bits : {1, 8, 16, 24, 0}) {
        MaskSource source = mask.source;
        source.bitCount = bits;
        MaskLayout layout;
        EXPECT_FALSE(LayoutMask(source, layout)) << bits;
    }
}

// A null pointer or a size of zero or less is not a failure: LayoutMask still returns true, but
// with no rows, so each lookup falls outside.
TEST(MaskLayout, EmptyOrNonsenseMaskGivesOnlyTransparentCodes) {
    const uint8_t byte = 0xFF;
    const MaskSource cases[] = {
        {nullptr, 100, 4, 4, 4}, {&byte, 1, 0, 1, 4}, {&byte, 1, -2, 1, 4}, {&byte, 1, 2, -1, 4}};
    for (const MaskSource& source : cases) {
        MaskLayout layout;
        ASSERT_TRUE(LayoutMask(source, layout));
        EXPECT_EQ(layout.rows, 0);
        EXPECT_EQ(MaskCodeAt(layout, 0, 0), 0);
    }
}

} // namespace
