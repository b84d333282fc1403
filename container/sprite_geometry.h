// The values that travel with a sprite: the ones the Create dialog collects,
// the packer writes into the header and the loader hands back. One record
// everywhere, so no caller copies them field by field.
#pragma once

#include <cstdint>

#include "container/result.h"

// Stored unchanged and never interpreted by this system.
struct SpritePlacement {
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t tileMidX = 0;
    int32_t tileMidY = 0;
};

struct SpriteGeometry : SpritePlacement {
    uint32_t flags = 0;
    int32_t cycles = 1;
    int32_t views = 1;
};

// The values as the packer writes them: views 0 becomes 1, cycles 0 or less
// become 1. E_INVALIDARG (and `geometry` unchanged) for views below 0 or
// above 8.
TyxResult CorrectGeometry(SpriteGeometry* geometry);
