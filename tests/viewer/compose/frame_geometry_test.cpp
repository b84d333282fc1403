/*
 * Checks, from tables of sizes, how a strip is cut into equal frames and how a frame is centred in
 * a window. Both are pure arithmetic, so no surface is needed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "viewer/compose/frame_geometry.h"

namespace {

TEST(FrameGeometry, CutsTheStripIntoCycles) {
    const struct {
        int32_t width, height, cycles, cur;
        int32_t fw, fh;
        int64_t sx;
    } cases[] = {
        {64, 40, 1, 0, 64, 40, 0}, // one cycle: the whole image
        {100, 7, 3, 2, 33, 7, 66}, // column 99 is never shown
        {100, 7, 3, 1, 33, 7, 33},
        {2, 5, 3, 0, 0, 5, 0}, // narrower than the cycle count
        {0, 0, 4, 0, 0, 0, 0},
        {-8, 5, 2, 0, 0, 0, 0}, // nonsense sizes: an empty frame
        {8, -5, 2, 0, 0, 0, 0},
        {8, 5, 0, 0, 0, 0, 0},
        {8, 5, -2, 0, 0, 0, 0},
        {2000, 1, 2, INT32_MAX, 1000, 1, 1000 * int64_t{INT32_MAX}}, // no overflow
        {2000, 1, 2, -1, 1000, 1, -1000},
    };
    // The frame width is the quotient rounded down, and sx is that width times the cycle: 100 / 3
    // = 33, and cycle 2 starts at 66. The cycle is not clamped, so sx needs 64 bits.
    for (const auto& c : cases) {
        const FrameGeometry g = ComputeFrameGeometry(c.width, c.height, c.cycles, c.cur);
        EXPECT_EQ(g.fw, c.fw) << c.width << "/" << c.cycles;
        EXPECT_EQ(g.fh, c.fh) << c.width << "/" << c.cycles;
        EXPECT_EQ(g.sx, c.sx) << c.width << "/" << c.cycles;
    }
}

TEST(FrameGeometry, CentresWithTheSpareColumnRightAndSpareRowAtTheTop) {
    const struct {
        int32_t w, h, fw, fh, xOff, yOff;
    } cases[] = {
        {10, 8, 10, 8, 0, 0},  // exact fit
        {15, 13, 10, 8, 2, 2}, // 5 spare: 2 left / below, 3 right / above
        {16, 14, 10, 8, 3, 3},
        {7, 7, 0, 0, 3, 3},
        {INT32_MAX, INT32_MAX, 0, 0, INT32_MAX / 2, INT32_MAX / 2},
    };
    // The odd spare pixel is dropped by the halving: 15 - 10 = 5 gives xOff 2. yOff counts from
    // the bottom, which puts the larger share above.
    for (const auto& c : cases) {
        const Placement p = PlaceFrame(c.w, c.h, c.fw, c.fh);
        EXPECT_EQ(p.xOff, c.xOff) << c.w << " " << c.fw;
        EXPECT_EQ(p.yOff, c.yOff) << c.h << " " << c.fh;
    }
}

} // namespace
