// Reading mask codes without ever leaving the mask block. Codes of pixels
// outside the part of the mask that is really there count as 0, transparent.
#pragma once

#include <cstdint>

#include "viewer/compose/frame_geometry.h"
#include "viewer/compose/sources.h"

struct MaskLayout {
    const uint8_t* bits = nullptr; // first (bottom) row
    int64_t stride = 0;            // bytes per row
    int32_t columns = 0;           // codes readable in each row, from column `first`
    int32_t rows = 0;              // rows readable from the bottom
    int64_t first = 0;             // mask column read as column 0
};

// The readable extent of a mask: its own width and height, cut to the rows
// that fit in `size`. False when it is not a 4-bit mask, which is treated as
// no mask at all.
bool LayoutMask(const MaskSource& mask, MaskLayout& layout);

// The mask of frame `g` of a strip of `cycles` frames. A mask that covers the
// whole shown strip (cycles x fw columns or more) gives each cycle its own
// columns, sx ... sx + fw - 1; a narrower one (one frame wide) is shared by
// every cycle. Cycle 0 reads the same columns either way.
bool LayoutFrameMask(const MaskSource& mask, int32_t cycles, const FrameGeometry& g,
                     MaskLayout& layout);

// True when a mask `maskWidth` columns wide covers every cycle's frame.
bool MaskCoversStrip(int32_t maskWidth, int32_t cycles, int32_t fw);

// Code of column x in one mask row: the byte at x / 2, high nibble for even x.
inline uint8_t MaskCodeInRow(const uint8_t* row, int64_t x) {
    const uint8_t packed = row[x / 2];
    return x % 2 == 0 ? packed >> 4 : packed & 0x0F;
}

// Code at column x (counted from `first`) of row `row` (from the bottom), 0
// outside the readable part.
uint8_t MaskCodeAt(const MaskLayout& mask, int32_t row, int32_t x);
