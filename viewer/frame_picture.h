// The one place a document window's picture is made: the backdrop the
// options ask for, then frame `cycle` of view `view` at the window's zoom
// and scroll, as the options' mode draws it. Both the single-view paint and
// every cell of the all-views mode come through here.
#pragma once

#include <cstdint>

#include "viewer/compose/zoom.h"
#include "viewer/tyx_doc.h"
#include "viewer/view_options.h"

// The zoom the options give for a frame fw x fh in a width x height area.
ZoomFactor EffectiveZoom(const ViewOptions& options, int32_t fw, int32_t fh, int32_t width,
                         int32_t height);

// Frame size of view `view` (0 x 0 for a view outside 0..7 or no cycles).
struct FrameExtent {
    int32_t width = 0, height = 0;
};
FrameExtent FrameSizeOf(const CTyxDoc& doc, int32_t view);

// Fills `surface` (already made at the target size). NothingDrawn when the
// document has no cycles; the error outcomes are ComposeView's.
ComposeOutcome ComposeFramePicture(const CTyxDoc& doc, int32_t view, int32_t cycle,
                                   const ViewOptions& options, Surface565& surface);
