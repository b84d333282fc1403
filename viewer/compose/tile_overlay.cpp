/*
 * Works out where a sprite's tile outline and anchor cross fall on the zoomed picture and paints
 * them. PlaceTileOverlay turns frame pixels into screen pixels, OverlayStrokes turns the result
 * into thin rectangles, and DrawTileOverlay clips and fills those. Positions stay in 64 bits and
 * may lie far off the surface until the clipping.
 */
#include "viewer/compose/tile_overlay.h"

#include <algorithm>

namespace {

int64_t Scaled(int64_t length, ZoomFactor zoom) {
    const int64_t up = std::max(zoom.up, 1), down = std::max(zoom.down, 1);
    const int64_t product = length * up;
    // Plain division rounds towards zero, which at 1/2 would put frame pixel -1 on the same screen
    // pixel as 0; here it gives -((1 + 1) / 2) = -1.
    return product >= 0 ? product / down : -((-product + down - 1) / down); // rounded down
}

} // namespace

TileOverlay PlaceTileOverlay(const TilePlacement& p, int32_t frameLeft, int32_t frameTop,
                             ZoomFactor zoom) {
    // At 4x a frame pixel is 4 wide, so the anchor moves 2 in; at 1x and below the half is 0.
    const int64_t half = Scaled(1, zoom) / 2;
    TileOverlay o;
    o.anchorX = frameLeft + Scaled(p.xOffset, zoom) + half;
    o.anchorY = frameTop + Scaled(p.yOffset, zoom) + half;
    o.hasTile = p.tileWidth > 0 && p.tileHeight > 0;
    o.left = frameLeft + Scaled(int64_t{p.xOffset} - p.tileMidX, zoom);
    o.top = frameTop + Scaled(int64_t{p.yOffset} - p.tileMidY, zoom);
    // The edge is inclusive: an 8-pixel tile at 2x covers 16, so right = left + 15. The minimum of
    // 1 keeps a tile that scales to nothing one pixel wide.
    o.right = o.left + std::max<int64_t>(Scaled(p.tileWidth, zoom), 1) - 1;
    o.bottom = o.top + std::max<int64_t>(Scaled(p.tileHeight, zoom), 1) - 1;
    return o;
}

std::vector<OverlayStroke> OverlayStrokes(const TileOverlay& o) {
    std::vector<OverlayStroke> strokes;
    if (o.hasTile) {
        const int64_t w = o.right - o.left + 1, h = o.bottom - o.top + 1;
        strokes.push_back({o.left, o.top, w, 1, kTileOutline565});
        strokes.push_back({o.left, o.bottom, w, 1, kTileOutline565});
        strokes.push_back({o.left, o.top, 1, h, kTileOutline565});
        strokes.push_back({o.right, o.top, 1, h, kTileOutline565});
    }
    const int64_t arm = 2 * kAnchorArm + 1;
    strokes.push_back({o.anchorX - kAnchorArm, o.anchorY, arm, 1, kAnchor565});
    strokes.push_back({o.anchorX, o.anchorY - kAnchorArm, 1, arm, kAnchor565});
    return strokes;
}

void DrawTileOverlay(const TileOverlay& overlay, Surface565& surface) {
    if (!surface.IsConsistent())
        return;
    for (const OverlayStroke& s : OverlayStrokes(overlay)) {
        const int64_t x0 = std::max<int64_t>(s.x, 0),
                      x1 = std::min<int64_t>(s.x + s.width, surface.width);
        const int64_t y0 = std::max<int64_t>(s.y, 0),
                      y1 = std::min<int64_t>(s.y + s.height, surface.height);
        for (int64_t y = y0; y < y1; ++y) {
            // After clipping, y is within the surface, which is consistent, so the cast is exact
            // and the row is not null.
            uint16_t* row = surface.Row(surface.height - 1 - int32_t(y));
            for (int64_t x = x0; x < x1; ++x)
                row[x] = s.color;
        }
    }
}
