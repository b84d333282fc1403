/*
 * Checks an animation's frames and options, and turns frames per second into start times, GIF
 * delays and milliseconds with integer rounding. CheckAnimation has to pass first, since
 * FrameStarts divides by fps without testing it.
 */
#include "export/animation.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxLoopCount = 65535;
constexpr uint16_t kMinGifDelay = 2;

} // namespace

ExportResult CheckAnimation(const std::vector<RgbaFrame>& frames, const AnimationOptions& options) {
    if (frames.empty() || options.fps < 1 || options.loopCount < 0 ||
        options.loopCount > kMaxLoopCount)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    const RgbaFrame& first = frames.front();
    for (const RgbaFrame& f : frames)
        if (!f.IsConsistent() || f.width != first.width || f.height != first.height ||
            f.width == 0 || f.height == 0)
            return ExportResult::Fail(ExportStatus::InvalidArgument);
    return {};
}

std::vector<int64_t> FrameStarts(size_t count, int32_t fps, int32_t unitsPerSecond) {
    std::vector<int64_t> starts(count + 1);
    // Adding fps, half of the doubled divisor, rounds to nearest: 30 fps in hundredths starts
    // frames at 0, 3, 7, 10.
    for (size_t i = 0; i <= count; ++i)
        starts[i] = (static_cast<int64_t>(i) * unitsPerSecond * 2 + fps) / (2 * int64_t{fps});
    return starts;
}

std::vector<uint16_t> GifDelays(size_t count, int32_t fps) {
    const std::vector<int64_t> starts = FrameStarts(count, fps, 100);
    std::vector<uint16_t> delays(count);
    // Differences of rounded starts (3, 4, 3 at 30 fps) follow the true timeline until the minimum
    // of 2 applies.
    for (size_t i = 0; i < count; ++i)
        delays[i] =
            static_cast<uint16_t>(std::max<int64_t>(kMinGifDelay, starts[i + 1] - starts[i]));
    return delays;
}

int32_t FrameDurationMs(int32_t fps) {
    return fps < 1 ? 0 : static_cast<int32_t>((2000 + fps) / (2 * int64_t{fps}));
}
