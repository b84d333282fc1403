// The document window's picture in any style: the plain picture, the mask
// inspector or the image alone, over the grid, a solid colour or a
// checkerboard, at any zoom. The default style gives exactly the plain
// picture's pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "viewer/compose/compose.h"
#include "viewer/compose/opaque_mask.h"
#include "viewer/compose/picture_style.h"
#include "viewer/compose/zoom.h"

// What the frame pass draws for a mode, so every mode zooms, scrolls and
// reports its outcomes exactly as the plain picture does.
class StyledFrame {
public:
    // Normal: `input` itself. ImageOnly: the same frame with a mask that
    // copies every pixel. MaskInspector: a one-cycle strip of the frame's
    // mask codes in their false colours, copied whole; without a 4-bit mask,
    // `input` itself, so drawing it tells NoMask in its usual order. The
    // result points into this object and `input`'s sources.
    const ComposeInput& Prepare(const ComposeInput& input, PictureMode mode);

private:
    ComposeInput m_input{};
    OpaqueMask m_opaque;
    std::vector<uint8_t> m_strip;
};

// The backdrop of `style`, then the frame at `zoom` (ComposeZoomedFrame's
// outcomes and placement).
ComposeOutcome ComposeStyledView(const ComposeInput& input, const PictureStyle& style,
                                 ZoomFactor zoom, int32_t scrollX, int32_t scrollY,
                                 Surface565& surface);
