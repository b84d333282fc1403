#include "viewer/compose/tile_overlay.h"

#include <algorithm>

namespace {

void Plot(Surface565& surface, int64_t x, int64_t yFromTop, uint16_t color) {
    if (x < 0 || x >= surface.width || yFromTop < 0 || yFromTop >= surface.height)
        return;
    surface.Row(surface.height - 1 - static_cast<int32_t>(yFromTop))[x] = color;
}

void HorizontalLine(Surface565& s, int64_t x0, int64_t x1, int64_t y, uint16_t color) {
    if (y < 0 || y >= s.height)
        return;
    for (int64_t x = std::max<int64_t>(x0, 0); x <= std::min<int64_t>(x1, s.width - 1); ++x)
        Plot(s, x, y, color);
}

void VerticalLine(Surface565& s, int64_t x, int64_t y0, int64_t y1, uint16_t color) {
    if (x < 0 || x >= s.width)
        return;
    for (int64_t y = std::max<int64_t>(y0, 0); y <= std::min<int64_t>(y1, s.height - 1); ++y)
        Plot(s, x, y, color);
}

} // namespace

TileOverlay PlaceTileOverlay(const TilePlacement& p, int32_t frameLeft, int32_t frameTop,
                             int32_t zoom) {
    const int64_t z = std::max(zoom, 1);
    TileOverlay o;
    o.anchorX = frameLeft + int64_t{p.xOffset} * z + z / 2;
    o.anchorY = frameTop + int64_t{p.yOffset} * z + z / 2;
    o.hasTile = p.tileWidth > 0 && p.tileHeight > 0;
    o.left = frameLeft + (int64_t{p.xOffset} - p.tileMidX) * z;
    o.top = frameTop + (int64_t{p.yOffset} - p.tileMidY) * z;
    o.right = o.left + int64_t{p.tileWidth} * z - 1;
    o.bottom = o.top + int64_t{p.tileHeight} * z - 1;
    return o;
}

void DrawTileOverlay(const TileOverlay& o, Surface565& surface) {
    if (!surface.IsConsistent())
        return;
    if (o.hasTile) {
        HorizontalLine(surface, o.left, o.right, o.top, kTileOutline565);
        HorizontalLine(surface, o.left, o.right, o.bottom, kTileOutline565);
        VerticalLine(surface, o.left, o.top, o.bottom, kTileOutline565);
        VerticalLine(surface, o.right, o.top, o.bottom, kTileOutline565);
    }
    HorizontalLine(surface, o.anchorX - kAnchorArm, o.anchorX + kAnchorArm, o.anchorY, kAnchor565);
    VerticalLine(surface, o.anchorX, o.anchorY - kAnchorArm, o.anchorY + kAnchorArm, kAnchor565);
}
