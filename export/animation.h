// What every animated writer shares: the frames, the rate and the looping,
// and turning the rate into each format's own units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "export/export_result.h"
#include "export/rgba_frame.h"

struct AnimationOptions {
    int32_t fps = 10;      // frames a second, 1 or more
    int32_t loopCount = 0; // 0: forever
};

// Frames to animate: at least one, all of one non-empty size; a sane rate
// and loop count (0 to 65535, what both formats can store).
ExportResult CheckAnimation(const std::vector<RgbaFrame>& frames, const AnimationOptions& options);

// When frame i starts, in units of 1 / unitsPerSecond, rounded to nearest:
// entry i for i = 0 .. count (the last one is when the animation ends), so
// rounding never adds up to drift.
std::vector<int64_t> FrameStarts(size_t count, int32_t fps, int32_t unitsPerSecond);

// GIF delays in hundredths of a second, each at least 2: viewers play 0 and 1
// as a slow default instead, so above 50 frames a second GIF runs slower.
std::vector<uint16_t> GifDelays(size_t count, int32_t fps);

// One frame's duration in milliseconds, rounded to nearest (for frame data).
int32_t FrameDurationMs(int32_t fps);
