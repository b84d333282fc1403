// Frames and sprites for the export tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compose_fixtures.h"
#include "decoders.h"
#include "export/rgba_frame.h"

// A w x h frame whose pixels take `colors` distinct opaque values (cycling
// through them in pixel order), offset by `seed` so frames differ.
RgbaFrame FewColorFrame(int32_t w, int32_t h, int colors, int seed = 0);

// A frame of every pixel a different colour (w x h must be above 256).
RgbaFrame ManyColorFrame(int32_t w, int32_t h, int seed = 0);

// `count` frames of FewColorFrame, each with its own seed; the top-left
// pixel of every frame made transparent when `transparent`.
std::vector<RgbaFrame> Animation(int count, int32_t w, int32_t h, bool transparent);
