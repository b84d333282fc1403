// Where the current cycle's frame lies in the image strip and where it lands
// on the surface.
#pragma once

#include <cstdint>

struct FrameGeometry {
    int32_t fw = 0; // frame width: image width / cycles, rounded down
    int32_t fh = 0; // frame height: the image height
    int64_t sx = 0; // first strip column of the frame: fw x curCycle
};

// Nonsense sizes (negative width or height, cycles <= 0) give an empty frame;
// curCycle is not checked here, so sx may lie outside the strip.
FrameGeometry ComputeFrameGeometry(int32_t imageWidth, int32_t imageHeight, int32_t cycles,
                                   int32_t curCycle);

struct Placement {
    int32_t xOff = 0; // surface column of the frame's left edge
    int32_t yOff = 0; // surface row, from the bottom, of the frame's bottom row
};

// Centres the frame, halves rounded down: a spare column falls on the right
// and, since rows count from the bottom, a spare row at the top.
Placement PlaceFrame(int32_t surfaceWidth, int32_t surfaceHeight, int32_t fw, int32_t fh);
