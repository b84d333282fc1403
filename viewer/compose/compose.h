// Making the picture of one document window: the current cycle's frame drawn
// centred over the grey grid, each pixel as the view's mask says.
//
// The caller asks NeedsSurface first, makes the surface at the client size
// W x H (reporting a failure itself), then calls ComposeView and shows the
// surface when the outcome is Drawn, or OutcomeText in red on black.
#pragma once

#include <cstdint>

#include "viewer/compose/sources.h"
#include "viewer/compose/surface.h"
#include "viewer/compose/tint_table.h"

struct ComposeInput {
    int32_t cycles, curCycle;
    ImageSource image;
    const MaskSource* mask;       // null: no mask
    uint32_t colors[kTintColors]; // COLORREF 0x00BBGGRR
};

enum class ComposeOutcome { NothingDrawn, WindowTooSmall, NoMask, Drawn };

// False when cycles <= 0: nothing is drawn and no surface is needed.
bool NeedsSurface(const ComposeInput& input);

// Fills `surface` (already made at the client size) with backdrop and frame.
// Outcomes in the order they are decided: NothingDrawn (cycles <= 0, or a
// surface whose fields disagree, left untouched); WindowTooSmall (frame wider
// or taller than the surface, decided before the mask is looked at); NoMask
// (no mask, or not a 4-bit one); Drawn. A frame that cannot be read safely
// from the image (cycle outside the strip, sizes that do not add up) is left
// out: the outcome is Drawn with the backdrop alone.
ComposeOutcome ComposeView(const ComposeInput& input, Surface565& surface);

// "Window too small!!", "No Mask!!!", or null for the other outcomes.
const char* OutcomeText(ComposeOutcome outcome);
