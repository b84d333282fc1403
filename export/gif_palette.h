// One frame reduced to at most 256 palette entries for GIF: exactly when it
// has that few colours, through libimagequant otherwise. GIF transparency is
// on or off, so pixels with alpha below 128 become the transparent entry and
// all others count as opaque.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "export/export_result.h"
#include "export/rgba_frame.h"

inline constexpr uint8_t kGifAlphaThreshold = 128;
inline constexpr int kGifMaxColors = 256;

struct IndexedFrame {
    std::vector<uint8_t> indices;                // one per pixel, rows top-down
    std::vector<std::array<uint8_t, 3>> palette; // RGB, 1 to 256 entries
    int transparentIndex = -1;                   // -1: none
    bool exact = false;                          // every pixel kept its colour
};

// Exact palettes list colours in the order of their first pixel, so the same
// frame always gives the same bytes. Fails with InvalidArgument for an empty
// frame, OutOfMemory or EncoderFailed (the quantiser refused).
ExportResult IndexFrame(const RgbaFrame& frame, IndexedFrame& out);
