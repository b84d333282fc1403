#include <gtest/gtest.h>

#include "compose_fixtures.h"
#include "viewer/compose/background_grid.h"

namespace {

using Rows = std::vector<std::string>;

TEST(Backdrop, ColoursAreTheRgb565FormsOfTheGreys) {
    EXPECT_EQ(kBackground565, (80 >> 3) << 11 | (80 >> 2) << 5 | (80 >> 3));
    EXPECT_EQ(kGrid565, (152 >> 3) << 11 | (152 >> 2) << 5 | (152 >> 3));
}

TEST(Backdrop, LinesStopShortOfTheirEndPointAndCountFromTheTop) {
    // 12 x 12: one line each way at 5. The vertical line misses the bottom
    // row, the horizontal one the last column.
    const Rows expected = {
        ".....#......", ".....#......", ".....#......", ".....#......",
        ".....#......", "###########.", ".....#......", ".....#......",
        ".....#......", ".....#......", ".....#......", "............",
    };
    EXPECT_EQ(Picture(Backdrop(12, 12)), expected);
}

TEST(Backdrop, HorizontalLinesArePlacedFromTheTopOfAnUnevenHeight) {
    // 3 wide, 13 high: no vertical line (5 is not < 3 - 4); a horizontal line
    // at y = 5 from the top, which is storage row 7 from the bottom.
    const Rows expected = {"...", "...", "...", "...", "...", "##.", "...",
                           "...", "...", "...", "...", "...", "..."};
    const Surface565 s = Backdrop(3, 13);
    EXPECT_EQ(Picture(s), expected);
    EXPECT_EQ(s.Row(7)[0], kGrid565);
}

TEST(Backdrop, LineCountsFollowTheSize) {
    const struct {
        int32_t w, h;
        std::vector<int32_t> columns, rows; // line positions, rows from the top
    } cases[] = {
        {100,
         100,
         {5, 15, 25, 35, 45, 55, 65, 75, 85, 95},
         {5, 15, 25, 35, 45, 55, 65, 75, 85, 95}},
        {9, 9, {}, {}},
        {10, 10, {5}, {5}},
        {19, 20, {5}, {5, 15}},
        {1, 1, {}, {}},
        {2, 30, {}, {5, 15, 25}},
    };
    for (const auto& c : cases) {
        const Surface565 s = Backdrop(c.w, c.h);
        Rows expected(c.h, std::string(c.w, '.'));
        for (int32_t x : c.columns)
            for (int32_t y = 0; y <= c.h - 2; ++y)
                expected[y][x] = '#';
        for (int32_t y : c.rows)
            for (int32_t x = 0; x <= c.w - 2; ++x)
                expected[y][x] = '#';
        EXPECT_EQ(Picture(s), expected) << c.w << " x " << c.h;
    }
}

TEST(Backdrop, CoversEveryRowAndClearsThePadding) {
    Surface565 s;
    ASSERT_TRUE(s.Create(3, 4)); // 6 pixel bytes and 2 padding bytes a row
    std::fill(s.bytes.begin(), s.bytes.end(), uint8_t{0x5A});
    FillBackgroundAndGrid(s);
    for (int32_t row = 0; row < 4; ++row) {
        const uint8_t* bytes = s.bytes.data() + row * s.stride;
        EXPECT_EQ(bytes[6], 0);
        EXPECT_EQ(bytes[7], 0);
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(s.Row(row)[x], kBackground565);
    }
}

TEST(Backdrop, LeavesAnInconsistentSurfaceAlone) {
    Surface565 s;
    ASSERT_TRUE(s.Create(4, 4));
    s.height = 8;
    FillBackgroundAndGrid(s);
    for (uint8_t b : s.bytes)
        ASSERT_EQ(b, 0);
}

} // namespace
