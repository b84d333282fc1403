// Animated GIF through giflib, palettes per frame (see gif_palette.h).
#pragma once

#include <vector>

#include "export/animation.h"
#include "export/export_result.h"
#include "export/rgba_frame.h"
#include "platform/byte_sink.h"

// GIF89a with the looping extension, one full-size frame each with its own
// palette and delay; frames with transparent pixels clear to the background
// before the next, so nothing of an earlier frame shows through. Pixels of
// partial alpha are dithered: shown where x + y is even, transparent where
// it is odd (a 50 % checkerboard), since GIF has only on or off.
ExportResult WriteAnimatedGif(const std::vector<RgbaFrame>& frames, const AnimationOptions& options,
                              ByteSink& sink);
