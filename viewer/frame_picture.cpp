/*
 * Composes one picture into a surface the caller has already sized: background and grid first,
 * then the frame over them. ComposeFramePicture locks the view's mask, gathers the inputs and
 * checks them before it writes a pixel, then works out the zoom from the frame and surface sizes.
 * The size and zoom helpers also serve the view when it lays out cells and scroll bars.
 */
#include "viewer/frame_picture.h"

#include "viewer/compose/background_grid.h"
#include "viewer/compose/frame_geometry.h"
#include "viewer/view_sources.h"

namespace {

void FillBackdrop(const ViewOptions&, Surface565& surface) {
    FillBackgroundAndGrid(surface);
}

ComposeOutcome DrawFrame(const ComposeInput& input, ZoomFactor zoom, const ViewOptions& options,
                         Surface565& surface) {
    return ComposeZoomedFrame(input, zoom, options.scrollX, options.scrollY, surface);
}

} // namespace

ZoomFactor EffectiveZoom(const ViewOptions& options, int32_t fw, int32_t fh, int32_t width,
                         int32_t height) {
    return options.fit ? FitZoom(fw, fh, width, height) : options.zoom;
}

FrameSize FrameSizeOf(const CTyxDoc& doc, int32_t view) {
    if (view < 0 || view >= kTyxMaxViews)
        return {};
    const FrameGeometry g =
        ComputeFrameGeometry(doc.m_nWidth[view], doc.m_nHeight[view], doc.m_nCycles, 0);
    return {g.fw, g.fh};
}

ComposeOutcome ComposeFramePicture(const CTyxDoc& doc, int32_t view, int32_t cycle,
                                   const ViewOptions& options, Surface565& surface) {
    const MaskLock mask(MaskOf(doc, view)); // locked for the paint
    // The input is built on mask.Source(), so the lock above has to live until DrawFrame has
    // returned.
    const ComposeInput input = ComposeInputFor(doc, view, cycle, mask.Source());
    // Checked before the backdrop is filled, so this early NothingDrawn leaves the surface's
    // pixels as they were.
    if (!NeedsSurface(input) || !surface.IsConsistent())
        return ComposeOutcome::NothingDrawn;
    const FrameSize frame = FrameSizeOf(doc, view);
    const ZoomFactor zoom =
        EffectiveZoom(options, frame.width, frame.height, surface.width, surface.height);
    FillBackdrop(options, surface);
    return DrawFrame(input, zoom, options, surface);
}
