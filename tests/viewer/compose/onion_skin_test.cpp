#include "viewer/compose/onion_skin.h"

#include <gtest/gtest.h>

namespace {

Surface565 Filled(int32_t width, int32_t height, const std::vector<uint16_t>& pixelsTopDown) {
    Surface565 s;
    s.Create(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            s.Row(height - 1 - y)[x] = pixelsTopDown[size_t(y * width + x)];
    return s;
}

constexpr uint16_t kBack = 0x0000;  // black backdrop
constexpr uint16_t kWhite = 0xFFFF; // a drawn pixel
constexpr uint16_t kBlue = 0x001F;

TEST(OnionSkin, TintsTowardRedOrGreenAtThirtyPercent) {
    // White over black: the tinted ghost is half way to red (31, 63, 31 ->
    // 31, 31, 15), of which 30 % is laid over black.
    EXPECT_EQ(GhostPixel(kBack, kWhite, GhostTint::Previous), uint16_t(9 << 11 | 9 << 5 | 5));
    EXPECT_EQ(GhostPixel(kBack, kWhite, GhostTint::Next), uint16_t(5 << 11 | 19 << 5 | 5));
    // Over white the picture stays mostly white: 70 % of it remains.
    const uint16_t overWhite = GhostPixel(kWhite, kBlue, GhostTint::Previous);
    EXPECT_EQ(overWhite >> 11, (31 * 70 + 15 * 30 + 50) / 100);
}

// The ghost goes only where the other cycle differs from the current one,
// over what is there already (the previous cycle's ghost too).
TEST(OnionSkin, LaysTheGhostWhereTheOtherCycleDiffers) {
    const Surface565 current = Filled(3, 2, {kWhite, kBack, kBack, kBlue, kBack, kBack});
    Surface565 picture = current;
    const Surface565 previous = Filled(3, 2, {kWhite, kBlue, kBack, kBlue, kBack, kBack});
    const Surface565 next = Filled(3, 2, {kBack, kBlue, kBack, kBlue, kBack, kWhite});
    LayGhost(picture, current, previous, GhostTint::Previous);
    LayGhost(picture, current, next, GhostTint::Next);
    EXPECT_EQ(picture.PixelFromTop(0, 0), GhostPixel(kWhite, kBack, GhostTint::Next));
    EXPECT_EQ(picture.PixelFromTop(1, 0),
              GhostPixel(GhostPixel(kBack, kBlue, GhostTint::Previous), kBlue, GhostTint::Next));
    EXPECT_EQ(picture.PixelFromTop(2, 0), kBack);
    EXPECT_EQ(picture.PixelFromTop(0, 1), kBlue);
    EXPECT_EQ(picture.PixelFromTop(2, 1), GhostPixel(kBack, kWhite, GhostTint::Next));
}

TEST(OnionSkin, SurfacesOfDifferentSizesAreLeftAlone) {
    const Surface565 current = Filled(2, 1, {kBack, kBack});
    Surface565 picture = current;
    const Surface565 ghost = Filled(1, 1, {kWhite});
    LayGhost(picture, current, ghost, GhostTint::Previous);
    EXPECT_EQ(picture.PixelFromTop(0, 0), kBack);
}

} // namespace
