// The tile and anchor drawn over the picture from the values that travel
// with a sprite. The anchor is the frame pixel at (x offset, y offset) from
// the frame's top-left corner; the tile is tile width x tile height, placed
// so that its own point (tile mid x, tile mid y) lies on the anchor. Lines
// are one screen pixel wide at every zoom.
#pragma once

#include <cstdint>

#include <vector>

#include "viewer/compose/surface.h"
#include "viewer/compose/zoom.h"

inline constexpr uint16_t kTileOutline565 = 0xFFE0; // yellow: shows on grey grid and sprite alike
inline constexpr uint16_t kAnchor565 = 0xF81F;      // magenta
inline constexpr int32_t kAnchorArm = 3;            // the cross reaches 3 pixels each way

struct TilePlacement {
    int32_t xOffset = 0, yOffset = 0;
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t tileMidX = 0, tileMidY = 0;
};

struct TileOverlay {
    bool hasTile = false;             // a tile of positive width and height
    int64_t left = 0, top = 0;        // the outline's corners in screen pixels,
    int64_t right = 0, bottom = 0;    // all four inclusive, from the top-left
    int64_t anchorX = 0, anchorY = 0; // the anchor cross's centre
};

// Where the overlay lies on screen for a frame whose top-left pixel is at
// (frameLeft, frameTop) at `zoom`. Frame pixel p starts at screen pixel
// frameLeft + p x up / down (rounded down); the anchor is the centre of its
// zoomed pixel.
TileOverlay PlaceTileOverlay(const TilePlacement& placement, int32_t frameLeft, int32_t frameTop,
                             ZoomFactor zoom);

// The overlay as one-pixel-wide rectangles in screen pixels, drawn in order:
// the outline's four sides, then the anchor cross over them.
struct OverlayStroke {
    int64_t x = 0, y = 0, width = 0, height = 0;
    uint16_t color = 0; // RGB565
};
std::vector<OverlayStroke> OverlayStrokes(const TileOverlay& overlay);

// Draws the strokes into the surface, clipped to it.
void DrawTileOverlay(const TileOverlay& overlay, Surface565& surface);
