// The eight tint colours reduced to RGB565 channels, once per paint.
#pragma once

#include <cstdint>

inline constexpr int kTintColors = 8;

struct TintTable {
    uint8_t r5[kTintColors] = {};
    uint8_t g6[kTintColors] = {};
    uint8_t b5[kTintColors] = {};
};

// colors are COLORREF values 0x00BBGGRR; each channel keeps its top bits
// (red >> 3, green >> 2, blue >> 3), never rounded. The top byte is ignored.
TintTable MakeTintTable(const uint32_t colors[kTintColors]);

// Colour i of the table as one RGB565 pixel.
uint16_t TintColor565(const TintTable& table, int i);
