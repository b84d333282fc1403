// 8-bit palette PNG with a full alpha palette (tRNS): a quarter of the RGBA
// sheet's size in memory on a GPU that keeps it indexed, or on disk.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "export/export_result.h"
#include "export/rgba_frame.h"
#include "platform/byte_sink.h"

inline constexpr int kMaxPaletteColors = 256;

struct RgbaPalette {
    std::vector<uint8_t> indices;                // one per pixel, rows top-down
    std::vector<std::array<uint8_t, 4>> entries; // RGBA, 1 to maxColors
    bool exact = false;                          // every pixel kept its colour and alpha
};

// Exactly when the frame has at most maxColors RGBA values (in order of
// first appearance, so the same frame gives the same bytes), else reduced by
// libimagequant to maxColors. Fails with InvalidArgument (empty frame,
// maxColors outside 2 to 256), OutOfMemory or EncoderFailed.
ExportResult PaletteOf(const RgbaFrame& frame, int maxColors, RgbaPalette& out);

// The frame through PaletteOf as an 8-bit palette PNG; `exact` (may be null)
// says whether every pixel kept its value.
ExportResult WritePalettePng(const RgbaFrame& frame, int maxColors, ByteSink& sink, bool* exact);
