// Animated WebP through libwebp's animation encoder, lossless.
#pragma once

#include <vector>

#include "export/animation.h"
#include "export/export_result.h"
#include "export/rgba_frame.h"
#include "platform/byte_sink.h"

// Frames at millisecond times from the rate (rounded so they do not drift),
// looping as asked, every frame lossless; pixels with alpha 0 keep only
// their transparency. At most 16383 pixels a side.
ExportResult WriteAnimatedWebp(const std::vector<RgbaFrame>& frames,
                               const AnimationOptions& options, ByteSink& sink);
