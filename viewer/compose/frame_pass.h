// Drawing one frame over the backdrop, pixel by pixel through the mask.
// Two passes that give the same pixels: the plain one walks the rule table
// code by code; the fast one computes every candidate and selects by code
// without branches, so the compiler can vectorise it.
#pragma once

#include <cstdint>

#include "viewer/compose/frame_geometry.h"
#include "viewer/compose/mask_layout.h"
#include "viewer/compose/sources.h"
#include "viewer/compose/surface.h"
#include "viewer/compose/tint_table.h"

struct FramePass {
    const uint8_t* imageRow = nullptr; // bottom frame row at column sx
    int64_t imageStride = 0;
    int32_t width = 0, height = 0; // fw, fh
    Placement at;                  // where the frame's bottom-left pixel lands
    MaskLayout mask;               // this cycle's columns (LayoutFrameMask)
    TintTable tint;
};

// Sets up the pass for frame `g` of `image` at `at`. False when there is
// nothing to draw (an empty frame) or when the frame would read outside the
// image rows (sx + fw beyond the width, fh beyond the height, a stride
// shorter than a row or rows that do not fit in memory) or write outside the
// surface.
bool PlanFramePass(const ImageSource& image, const FrameGeometry& g, Placement at,
                   const Surface565& surface, const MaskLayout& mask, const TintTable& tint,
                   FramePass& pass);

// The fast pass; the one pictures are made with. `pass` comes from
// PlanFramePass for this surface.
void DrawFramePass(const FramePass& pass, Surface565& surface);

// The same pixels the plain way, one rule-table call per pixel.
void DrawFramePassByRules(const FramePass& pass, Surface565& surface);
