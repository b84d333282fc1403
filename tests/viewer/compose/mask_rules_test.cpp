/*
 * Checks the per-pixel mask rules on RGB565 values: which codes keep the surface, copy, darken,
 * blend or tint. Colours pass through MakeTintTable first, which cuts them to 5, 6 and 5 bits, and
 * ApplyMaskCode then combines code, image pixel, surface pixel and table.
 */
#include <gtest/gtest.h>

#include "viewer/compose/mask_rules.h"

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | g << 8 | b << 16; // COLORREF
}

// Sets only the first and last tint colours, the ones codes 7 and 14 use; the six between stay
// black.
TintTable TableOf(uint32_t color0, uint32_t color7 = 0) {
    uint32_t colors[kTintColors] = {color0, 0, 0, 0, 0, 0, 0, color7};
    return MakeTintTable(colors);
}

TEST(TintTable, KeepsTheTopBitsOfEachChannel) {
    // The third colour lies wholly in the bits that are cut off: 7 >> 3 and 3 >> 2 are both 0.
    const uint32_t colors[kTintColors] = {Rgb(0x12, 0x34, 0x56), Rgb(255, 255, 255), Rgb(7, 3, 7),
                                          0xFF000000u};
    const TintTable t = MakeTintTable(colors);
    EXPECT_EQ(t.r5[0], 0x12 >> 3);
    EXPECT_EQ(t.g6[0], 0x34 >> 2);
    EXPECT_EQ(t.b5[0], 0x56 >> 3);
    EXPECT_EQ(TintColor565(t, 1), 0xFFFF);
    EXPECT_EQ(TintColor565(t, 2), 0x0000); // never rounded up
    EXPECT_EQ(TintColor565(t, 3), 0x0000); // the top byte is not a channel
}

struct RuleCase {
    const char* what;
    uint8_t code;
    uint16_t s, b;
    uint32_t color0;
    uint16_t expected;
};

// Halves are rounded down per channel: 0x528A is 10, 20, 10, so its shadow is 5, 10, 5, or 0x2945.
// A tint scales the colour by the image's green plus one, over 64: green 31 turns white into 32 x
// 31 / 64 = 15 and 32 x 63 / 64 = 31, or 0x7BEF.
TEST(MaskRules, PixelExamples) {
    const uint32_t white = Rgb(255, 255, 255), red = Rgb(255, 0, 0);
    const RuleCase cases[] = {
        {"shadow over background", 4, 0x1234, 0x528A, 0, 0x2945},
        {"shadow over grid", 4, 0xFFFF, 0x9CD3, 0, 0x4A69},
        {"shadow over white", 4, 0x0000, 0xFFFF, 0, 0x7BEF},
        {"blend white over black", 2, 0xFFFF, 0x0000, 0, 0x7BEF},
        {"blend red over blue", 2, 0xF800, 0x001F, 0, 0x780F},
        {"tint white, green 63", 7, 0x07E0, 0x528A, white, 0xFFFF},
        {"tint white, green 31", 7, 31 << 5, 0x528A, white, 0x7BEF},
        {"tint white, green 0", 7, 0x0000, 0x528A, white, 0x0000},
        {"tint white ignores red and blue", 7, 0xF81F, 0x528A, white, 0x0000},
        {"tint red, green 63", 7, 0x07E0, 0x528A, red, 0xF800},
        {"tint black", 7, 0xFFFF, 0x528A, 0, 0x0000},
        {"opaque", 15, 0x1234, 0x528A, white, 0x1234},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(ApplyMaskCode(c.code, c.s, c.b, TableOf(c.color0)), c.expected) << c.what;
}

TEST(MaskRules, TransparentCodesLeaveTheSurface) {
    const TintTable tint = TableOf(Rgb(255, 255, 255));
    for (uint8_t code : {0, 1, 3, 5, 6})
        for (uint16_t b : {0x528A, 0x9CD3, 0x0000, 0xFFFF})
            EXPECT_EQ(ApplyMaskCode(code, 0xFFFF, b, tint), b) << int(code);
}

TEST(MaskRules, TintCodesPickColoursInOrder) {
    uint32_t colors[kTintColors];
    // The steps of 8 and 4 survive the cut to 565: colour i becomes i + 1, i + 1, 31 - i, so no
    // two tints are equal and a shifted index is caught.
    for (int i = 0; i < kTintColors; ++i)
        colors[i] = Rgb(8 * (i + 1), 4 * (i + 1), 248 - 8 * i);
    const TintTable tint = MakeTintTable(colors);
    for (int i = 0; i < kTintColors; ++i) {
        // Full intensity (green 63) gives the colour itself.
        EXPECT_EQ(ApplyMaskCode(uint8_t(kFirstTintCode + i), 0x07E0, 0, tint),
                  TintColor565(tint, i))
            << i;
    }
    EXPECT_EQ(ApplyMaskCode(7, 0x07E0, 0, TableOf(Rgb(255, 0, 0), 0)), 0xF800);
    EXPECT_EQ(ApplyMaskCode(14, 0x07E0, 0, TableOf(0, Rgb(0, 0, 255))), 0x001F);
}

TEST(MaskRules, TintTruncatesEachProduct) {
    // k = 33 (green 32): 33 x 31 / 64 = 15.98 -> 15, 33 x 63 / 64 = 32.48 -> 32.
    EXPECT_EQ(ApplyMaskCode(7, 32 << 5, 0, TableOf(Rgb(255, 255, 255))), 15 << 11 | 32 << 5 | 15);
}

} // namespace
