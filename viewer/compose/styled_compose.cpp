#include "viewer/compose/styled_compose.h"

#include "viewer/compose/backdrop.h"
#include "viewer/compose/frame_pass.h"
#include "viewer/compose/mask_layout.h"
#include "viewer/compose/mask_legend.h"
#include "viewer/compose/opaque_mask.h"

namespace {

// Each frame pixel in the false colour of its code; the image is not read.
void DrawMaskCodes(const MaskLayout& mask, const FrameGeometry& g, Placement at,
                   Surface565& surface) {
    for (int32_t r = 0; r < g.fh; ++r) {
        uint16_t* row = surface.Row(at.yOff + r);
        if (!row)
            continue;
        for (int32_t x = 0; x < g.fw; ++x)
            if (at.xOff + x >= 0 && at.xOff + x < surface.width)
                row[at.xOff + x] = MaskCodeLegend(MaskCodeAt(mask, r, x)).falseColor;
    }
}

} // namespace

ComposeOutcome DrawStyledFrame(const ComposeInput& input, const PictureStyle& style, Placement at,
                               Surface565& surface) {
    const FrameGeometry g =
        ComputeFrameGeometry(input.image.width, input.image.height, input.cycles, input.curCycle);
    OpaqueMask opaque;
    MaskLayout mask;
    if (style.mode == PictureMode::ImageOnly) {
        if (!opaque.Make(g.fw, g.fh) || !LayoutMask(opaque.source(), mask))
            return ComposeOutcome::Drawn; // no memory for the mask: the backdrop alone
    } else if (!input.mask || !LayoutMask(*input.mask, mask)) {
        return ComposeOutcome::NoMask;
    }
    FramePass pass;
    if (!PlanFramePass(input.image, g, at, surface, mask, MakeTintTable(input.colors), pass))
        return ComposeOutcome::Drawn;
    if (style.mode == PictureMode::MaskInspector)
        DrawMaskCodes(mask, g, at, surface);
    else
        DrawFramePass(pass, surface);
    return ComposeOutcome::Drawn;
}

ComposeOutcome ComposeStyledView(const ComposeInput& input, const PictureStyle& style,
                                 Surface565& surface) {
    if (!NeedsSurface(input) || !surface.IsConsistent())
        return ComposeOutcome::NothingDrawn;
    FillBackdrop(style, surface);
    const FrameGeometry g =
        ComputeFrameGeometry(input.image.width, input.image.height, input.cycles, input.curCycle);
    if (g.fw > surface.width || g.fh > surface.height)
        return ComposeOutcome::WindowTooSmall;
    return DrawStyledFrame(input, style, PlaceFrame(surface.width, surface.height, g.fw, g.fh),
                           surface);
}
