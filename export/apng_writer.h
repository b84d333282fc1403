// Animated PNG: every frame with its full alpha, which GIF cannot hold (the
// half-transparent blend and shadow pixels). Players without APNG support
// show the first frame.
#pragma once

#include <vector>

#include "export/animation.h"
#include "export/export_result.h"
#include "export/rgba_frame.h"
#include "platform/byte_sink.h"

// Frames of one size, each replacing the last (no blending), timed in ms as
// the other animations round them; RGB when every pixel of every frame is
// opaque, else RGBA. Fails as WriteAnimatedGif does.
ExportResult WriteAnimatedPng(const std::vector<RgbaFrame>& frames, const AnimationOptions& options,
                              ByteSink& sink);
