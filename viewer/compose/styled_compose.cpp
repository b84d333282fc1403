/*
 * Draws every picture mode through the same zoomed frame pass by changing what that pass is fed.
 * ComposeStyledView paints the backdrop, then StyledFrame::Prepare supplies either a plain copy of
 * the input or one whose image or mask leads into buffers the StyledFrame owns, so that object has
 * to live until the drawing call returns.
 */
#include "viewer/compose/styled_compose.h"

#include <cstddef>
#include <new>

#include "viewer/compose/backdrop.h"
#include "viewer/compose/frame_geometry.h"
#include "viewer/compose/mask_layout.h"
#include "viewer/compose/mask_legend.h"

namespace {

// Each frame pixel's false colour, rows bottom-up like an image strip.
bool FalseColourStrip(const MaskLayout& mask, int32_t fw, int32_t fh, std::vector<uint8_t>& bytes,
                      int64_t* stride) {
    *stride = Surface565Stride(fw);
    // Checked before allocating; with fh at least 1 it also keeps the stride within int32_t, which
    // Prepare relies on when it narrows it.
    if (fw <= 0 || fh <= 0 || *stride * fh > kMaxSurfaceBytes)
        return false;
    try {
        bytes.assign(static_cast<size_t>(*stride * fh), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int32_t r = 0; r < fh; ++r) {
        uint8_t* row = bytes.data() + r * *stride;
        for (int32_t x = 0; x < fw; ++x) {
            const uint16_t colour = MaskCodeLegend(MaskCodeAt(mask, r, x)).falseColor;
            row[2 * x] = uint8_t(colour & 0xFF);
            row[2 * x + 1] = uint8_t(colour >> 8);
        }
    }
    return true;
}

} // namespace

const ComposeInput& StyledFrame::Prepare(const ComposeInput& input, PictureMode mode) {
    m_input = input;
    if (mode == PictureMode::Normal)
        return m_input;
    const FrameGeometry g =
        ComputeFrameGeometry(input.image.width, input.image.height, input.cycles, input.curCycle);
    MaskLayout mask;
    if (mode == PictureMode::MaskInspector) {
        int64_t stride = 0;
        // On failure m_input is still the unchanged copy, so the frame pass reports a missing or
        // unusable mask itself.
        if (!input.mask || !LayoutFrameMask(*input.mask, input.cycles, g, mask) ||
            !FalseColourStrip(mask, g.fw, g.fh, m_strip, &stride))
            return m_input;
        // The strip holds just the current frame, so the cycle fields are reset; with the old
        // count the geometry would divide it again.
        m_input.image = ImageSource{m_strip.data(), g.fw, g.fh, int32_t(stride)};
        m_input.cycles = 1;
        m_input.curCycle = 0;
    }
    // No memory for the copying mask: no mask, as for a view without one.
    m_input.mask = m_opaque.Make(g.fw, g.fh) ? &m_opaque.source() : nullptr;
    return m_input;
}

ComposeOutcome ComposeStyledView(const ComposeInput& input, const PictureStyle& style,
                                 ZoomFactor zoom, int32_t scrollX, int32_t scrollY,
                                 Surface565& surface) {
    // ComposeZoomedFrame makes this test too, but here it comes before the backdrop, so
    // NothingDrawn leaves the surface untouched.
    if (!NeedsSurface(input) || !surface.IsConsistent())
        return ComposeOutcome::NothingDrawn;
    FillBackdrop(style, surface);
    StyledFrame frame;
    return ComposeZoomedFrame(frame.Prepare(input, style.mode), zoom, scrollX, scrollY, surface);
}
