/*
 * Cuts an image strip into equal frames and centres one on a surface.
 */
#include "viewer/compose/frame_geometry.h"

FrameGeometry ComputeFrameGeometry(int32_t imageWidth, int32_t imageHeight, int32_t cycles,
                                   int32_t curCycle) {
    FrameGeometry g;
    if (cycles <= 0 || imageWidth < 0 || imageHeight < 0)
        return g;
    g.fw = imageWidth / cycles;
    g.fh = imageHeight;
    // Widened before multiplying to avoid 32-bit overflow. A 100-pixel strip of 3 cycles has fw
    // 33, so cycle 2 starts at 66.
    g.sx = int64_t{g.fw} * curCycle;
    return g;
}

Placement PlaceFrame(int32_t surfaceWidth, int32_t surfaceHeight, int32_t fw, int32_t fh) {
    // 64-bit differences, and >> 1 rounds down also when the frame is larger.
    return {static_cast<int32_t>((int64_t{surfaceWidth} - fw) >> 1),
            static_cast<int32_t>((int64_t{surfaceHeight} - fh) >> 1)};
}
