// One frame of a sprite as a finished RGBA picture: the cycle's frame drawn
// through its mask over the chosen background, as the document window paints
// it over the grid.
#pragma once

#include <cstdint>

#include "export/export_result.h"
#include "export/rgba_frame.h"
#include "viewer/compose/sources.h"
#include "viewer/compose/tint_table.h"

enum class BackgroundKind {
    Grid,  // the grey grid of the document window
    Solid, // one colour
    None,  // transparent; the frame's own pixels only
};

struct Background {
    BackgroundKind kind = BackgroundKind::Grid;
    uint32_t color = 0; // Solid: COLORREF 0x00BBGGRR, reduced to RGB565 like a tint colour
};

struct FrameRequest {
    ImageSource image;                // the view's strip, RGB565 rows bottom-up
    const MaskSource* mask = nullptr; // null: no mask
    int32_t cycles = 1, cycle = 0;
    uint32_t colors[kTintColors] = {}; // COLORREF tint colours
    Background background;
    bool imageOnly = false;                    // every pixel copied, the mask not read
    int32_t canvasWidth = 0, canvasHeight = 0; // 0: the frame's own size; the frame is centred
};

// Draws the frame. With BackgroundKind::None, pixels the mask leaves out are
// transparent, blend pixels are the frame's colour at half alpha (128) and
// shadow pixels black at half alpha, so the picture over any backdrop looks
// as the window's rules make it; every other background gives an opaque
// picture whose pixels are the window's, widened to 8 bits.
// Fails with NoMask (no 4-bit mask and not imageOnly), InvalidArgument
// (cycles <= 0, an empty frame, a cycle outside the strip, a canvas smaller
// than the frame) or OutOfMemory.
ExportResult RenderFrame(const FrameRequest& request, RgbaFrame& out);
