/*
 * Composes in fixed steps: the backdrop is filled first, then the frame's size, the mask and the
 * image are checked in turn before the frame is drawn. Once the fill is done, a check that fails
 * leaves the backdrop alone on the surface.
 */
#include "viewer/compose/compose.h"

#include "viewer/compose/background_grid.h"
#include "viewer/compose/frame_geometry.h"
#include "viewer/compose/frame_pass.h"
#include "viewer/compose/mask_layout.h"

bool NeedsSurface(const ComposeInput& input) {
    return input.cycles > 0;
}

ComposeOutcome ComposeView(const ComposeInput& input, Surface565& surface) {
    if (!NeedsSurface(input) || !surface.IsConsistent())
        return ComposeOutcome::NothingDrawn;
    FillBackgroundAndGrid(surface);
    const FrameGeometry g =
        ComputeFrameGeometry(input.image.width, input.image.height, input.cycles, input.curCycle);
    if (g.fw > surface.width || g.fh > surface.height)
        return ComposeOutcome::WindowTooSmall;
    const TintTable tint = MakeTintTable(input.colors);
    MaskLayout mask;
    // A 4-bit mask with no pixels passes: its codes all read 0, so drawing the frame leaves the
    // backdrop unchanged.
    if (!input.mask || !LayoutFrameMask(*input.mask, input.cycles, g, mask))
        return ComposeOutcome::NoMask;
    const Placement at = PlaceFrame(surface.width, surface.height, g.fw, g.fh);
    FramePass pass;
    // DrawFramePass does not check image or surface bounds, so it needs a pass accepted for this
    // surface.
    if (PlanFramePass(input.image, g, at, surface, mask, tint, pass))
        DrawFramePass(pass, surface);
    return ComposeOutcome::Drawn;
}

const char* OutcomeText(ComposeOutcome outcome) {
    switch (outcome) {
    case ComposeOutcome::WindowTooSmall:
        return "Window too small!!";
    case ComposeOutcome::NoMask:
        return "No Mask!!!";
    case ComposeOutcome::NothingDrawn:
    case ComposeOutcome::Drawn:
        break;
    }
    return nullptr;
}
