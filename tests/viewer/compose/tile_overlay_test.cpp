/*
 * Places a tile outline and an anchor cross over a zoomed frame and draws them into a surface.
 * PlaceTileOverlay turns frame coordinates into screen positions, and DrawTileOverlay then writes
 * the two marks with clipping. The tests check the computed positions first and the drawn pixels
 * second, against a copy of the backdrop taken before drawing.
 */
#include <gtest/gtest.h>

#include "compose_fixtures.h"
#include "viewer/compose/tile_overlay.h"

namespace {

TilePlacement Placement(int32_t xo, int32_t yo, int32_t tw, int32_t th, int32_t mx, int32_t my) {
    TilePlacement p;
    p.xOffset = xo;
    p.yOffset = yo;
    p.tileWidth = tw;
    p.tileHeight = th;
    p.tileMidX = mx;
    p.tileMidY = my;
    return p;
}

TEST(TileOverlay, CornersAndAnchorLandOnScreenPixelsAtEveryZoom) {
    const TilePlacement p = Placement(6, 9, 8, 4, 4, 2);
    // Right and bottom are inclusive: 12 + 8 - 1 = 19. At 3x the tile is 24 pixels wide from 16,
    // so it ends at 39, and the anchor's x is 10 + 6 x 3 + 1 = 29.
    const struct {
        int32_t zoom;
        int64_t left, top, right, bottom, ax, ay;
    } cases[] = {
        // frame top-left at (10, 5): anchor pixel (16, 14); tile from (12, 12), 8 x 4
        {1, 12, 12, 19, 15, 16, 14},
        // at 3x each frame pixel is 3 screen pixels: anchor in the middle of its own
        {3, 10 + 2 * 3, 5 + 7 * 3, 10 + 2 * 3 + 23, 5 + 7 * 3 + 11, 10 + 18 + 1, 5 + 27 + 1},
    };
    for (const auto& c : cases) {
        const TileOverlay o = PlaceTileOverlay(p, 10, 5, ZoomFactor{c.zoom, 1});
        EXPECT_TRUE(o.hasTile);
        EXPECT_EQ(o.left, c.left) << c.zoom;
        EXPECT_EQ(o.top, c.top) << c.zoom;
        EXPECT_EQ(o.right, c.right) << c.zoom;
        EXPECT_EQ(o.bottom, c.bottom) << c.zoom;
        EXPECT_EQ(o.anchorX, c.ax) << c.zoom;
        EXPECT_EQ(o.anchorY, c.ay) << c.zoom;

        Surface565 s = Backdrop(100, 80);
        const Surface565 before = s;
        DrawTileOverlay(o, s);
        // The middle of the top edge is (12 + 19) / 2 = 15 at 1x, one column beside the cross's
        // upright at 16, so the outline colour is not hidden there.
        for (auto [x, y] : {std::pair{c.left, c.top},
                            {c.right, c.top},
                            {c.left, c.bottom},
                            {c.right, c.bottom},
                            {(c.left + c.right) / 2, c.top}})
            EXPECT_EQ(s.PixelFromTop(int32_t(x), int32_t(y)), kTileOutline565) << x << "," << y;
        EXPECT_EQ(s.PixelFromTop(int32_t(c.ax), int32_t(c.ay)), kAnchor565);
        EXPECT_EQ(s.PixelFromTop(int32_t(c.ax + kAnchorArm), int32_t(c.ay)), kAnchor565);
        // Inside the tile, off the cross, and just outside the corners: untouched.
        for (auto [x, y] : {std::pair{c.left + 1, c.top + 1},
                            {c.left - 1, c.top},
                            {c.right + 1, c.bottom},
                            {c.left, c.bottom + 1}})
            EXPECT_EQ(s.PixelFromTop(int32_t(x), int32_t(y)),
                      before.PixelFromTop(int32_t(x), int32_t(y)))
                << x << "," << y;
    }
}

TEST(TileOverlay, NoTileDrawsTheAnchorAloneAndClipsAtTheEdges) {
    // A zero width is enough to mean no tile, even with a height of 5.
    const TileOverlay o = PlaceTileOverlay(Placement(0, 0, 0, 5, 0, 0), 0, 0, ZoomFactor{});
    EXPECT_FALSE(o.hasTile);
    Surface565 s = Backdrop(10, 10);
    DrawTileOverlay(o, s); // the cross reaches past the top-left corner
    EXPECT_EQ(s.PixelFromTop(0, 0), kAnchor565);
    EXPECT_EQ(s.PixelFromTop(3, 0), kAnchor565);
    EXPECT_EQ(s.PixelFromTop(0, 3), kAnchor565);
    EXPECT_NE(s.PixelFromTop(0, 4), kAnchor565);

    // Far outside: nothing is written anywhere.
    Surface565 far = Backdrop(10, 10);
    const Surface565 before = far;
    // The scaled offsets need 64 bits. In 32 bits, INT32_MAX x 16 would wrap to -16 and INT32_MIN
    // x 16 to 0, and the outline of a 144-pixel tile would then cross this surface.
    DrawTileOverlay(
        PlaceTileOverlay(Placement(INT32_MAX, INT32_MIN, 9, 9, 0, 0), 0, 0, ZoomFactor{16, 1}),
        far);
    EXPECT_EQ(far.bytes, before.bytes);
}

} // namespace
