/*
 * Composes one frame of a document into a surface the caller has made. ComposeFramePicture obtains
 * the frame, works out its size and zoom, fills the backdrop and then draws the frame over it, so
 * those last two steps cannot be swapped. The zoom and size helpers are shared with callers that
 * lay out windows and cells.
 */
#include "viewer/frame_picture.h"

#include "viewer/compose/backdrop.h"
#include "viewer/compose/frame_geometry.h"
#include "viewer/compose/styled_compose.h"
#include "viewer/view_sources.h"
#include "viewer/view_style.h"

namespace {

// The leading :: selects the global function that takes a style; this overload takes the window's
// options.
void FillBackdrop(const ViewOptions& options, Surface565& surface) {
    ::FillBackdrop(StyleOf(options), surface);
}

ComposeOutcome DrawFrame(const ComposeInput& input, ZoomFactor zoom, const ViewOptions& options,
                         Surface565& surface) {
    StyledFrame styled;
    return ComposeZoomedFrame(styled.Prepare(input, StyleOf(options).mode), zoom, options.scrollX,
                              options.scrollY, surface);
}

} // namespace

ZoomFactor EffectiveZoom(const ViewOptions& options, int32_t fw, int32_t fh, int32_t width,
                         int32_t height) {
    return options.fit ? FitZoom(fw, fh, width, height) : options.zoom;
}

FrameExtent FrameSizeOf(const CTyxDoc& doc, int32_t view) {
    // Guards the array reads below, which are indexed by view.
    if (view < 0 || view >= kTyxMaxViews)
        return {};
    const FrameGeometry g =
        ComputeFrameGeometry(doc.m_nWidth[view], doc.m_nHeight[view], doc.m_nCycles, 0);
    return {g.fw, g.fh};
}

ComposeOutcome ComposeFramePicture(const CTyxDoc& doc, int32_t view, int32_t cycle,
                                   const ViewOptions& options, Surface565& surface) {
    const SpriteFrame sprite = FrameOf(doc, view, cycle); // mask locked for the paint
    const ComposeInput& input = sprite.input();
    // Tested before the backdrop is filled, so NothingDrawn from here leaves the surface's pixels
    // untouched.
    if (!NeedsSurface(input) || !surface.IsConsistent())
        return ComposeOutcome::NothingDrawn;
    const FrameExtent frame = FrameSizeOf(doc, view);
    // Fit is measured against the surface, so its size decides the scale.
    const ZoomFactor zoom =
        EffectiveZoom(options, frame.width, frame.height, surface.width, surface.height);
    FillBackdrop(options, surface);
    return DrawFrame(input, zoom, options, surface);
}
