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

// The ghost goes only where the current frame leaves the backdrop and the
// other cycle drew something; the current frame's own pixels stay.
TEST(OnionSkin, LaysTheGhostOnlyUnderTheCurrentFrame) {
    const Surface565 backdrop = Filled(3, 2, {kBack, kBack, kBack, kBack, kBack, kBack});
    Surface565 picture = Filled(3, 2, {kWhite, kBack, kBack, kBack, kBack, kBack});
    const Surface565 ghost = Filled(3, 2, {kBlue, kBlue, kBack, kBack, kBack, kWhite});
    LayGhost(picture, backdrop, ghost, GhostTint::Next);
    EXPECT_EQ(picture.PixelFromTop(0, 0), kWhite);
    EXPECT_EQ(picture.PixelFromTop(1, 0), GhostPixel(kBack, kBlue, GhostTint::Next));
    EXPECT_EQ(picture.PixelFromTop(2, 0), kBack);
    EXPECT_EQ(picture.PixelFromTop(2, 1), GhostPixel(kBack, kWhite, GhostTint::Next));
}

TEST(OnionSkin, SurfacesOfDifferentSizesAreLeftAlone) {
    const Surface565 backdrop = Filled(2, 1, {kBack, kBack});
    Surface565 picture = Filled(2, 1, {kBack, kBack});
    const Surface565 ghost = Filled(1, 1, {kWhite});
    LayGhost(picture, backdrop, ghost, GhostTint::Previous);
    EXPECT_EQ(picture.PixelFromTop(0, 0), kBack);
}

} // namespace
