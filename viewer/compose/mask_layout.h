// Reading mask codes without ever leaving the mask block. Codes of pixels
// outside the part of the mask that is really there count as 0, transparent.
#pragma once

#include <cstdint>

#include "viewer/compose/sources.h"

struct MaskLayout {
    const uint8_t* bits = nullptr; // first (bottom) row
    int64_t stride = 0;            // bytes per row
    int32_t columns = 0;           // codes readable in each row
    int32_t rows = 0;              // rows readable from the bottom
};

// The readable extent of a mask: its own width and height, cut to the rows
// that fit in `size`. False when it is not a 4-bit mask, which is treated as
// no mask at all.
bool LayoutMask(const MaskSource& mask, MaskLayout& layout);

// Code of column x in one mask row: the byte at x / 2, high nibble for even x.
inline uint8_t MaskCodeInRow(const uint8_t* row, int32_t x) {
    const uint8_t packed = row[x / 2];
    return x % 2 == 0 ? packed >> 4 : packed & 0x0F;
}

// Code at column x of row `row` (from the bottom), 0 outside the readable part.
uint8_t MaskCodeAt(const MaskLayout& mask, int32_t row, int32_t x);
