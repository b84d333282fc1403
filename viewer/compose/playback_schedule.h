// When each frame of a playing window shows: frame n at start + n / fps on
// a monotonic clock. A late tick shows the frame that is due now and skips
// the ones it missed, so timing never drifts and a slow paint never slows
// playback down. Plain arithmetic, no clock of its own: the caller passes
// the time, so tests and benchmarks drive it with a clock they control.
#pragma once

#include <algorithm>
#include <cstdint>

inline constexpr int64_t kNanosPerSecond = 1'000'000'000;
inline constexpr int32_t kMinFps = 1, kMaxFps = 60, kDefaultFps = 10;

enum class PlaybackMode { Loop, PingPong };

// The rates Faster and Slower step through: fine steps where a frame more
// or less is seen, coarser ones at the fast end.
inline constexpr int32_t kFpsSteps[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 24, 30, 40, 50, 60};

// The next step above `fps` (a rate between steps goes to the step above
// it); the fastest stays.
inline int32_t FasterFps(int32_t fps) {
    for (int32_t step : kFpsSteps)
        if (step > fps)
            return step;
    return kMaxFps;
}

// The next step below `fps`; the slowest stays.
inline int32_t SlowerFps(int32_t fps) {
    int32_t slower = kMinFps;
    for (int32_t step : kFpsSteps)
        if (step < fps)
            slower = step;
    return slower;
}

struct PlaybackSchedule {
    int64_t startNs = 0;
    int32_t fps = kDefaultFps;
    int32_t startCycle = 0; // the cycle frame 0 shows

    // The frame due at `nowNs` (0 before the start).
    int64_t FrameAt(int64_t nowNs) const {
        return nowNs <= startNs ? 0 : (nowNs - startNs) * Fps() / kNanosPerSecond;
    }
    // When frame n is due (the first nanosecond at which FrameAt gives n).
    int64_t TimeOfFrame(int64_t n) const {
        return startNs + (n * kNanosPerSecond + Fps() - 1) / Fps();
    }
    int64_t NextFrameTime(int64_t nowNs) const { return TimeOfFrame(FrameAt(nowNs) + 1); }
    int32_t Fps() const { return std::clamp(fps, kMinFps, kMaxFps); }
};

// The cycle frame n shows: counting on from startCycle, wrapping (Loop) or
// turning at the first and last cycle (PingPong: 0 1 2 1 0 1 ...).
inline int32_t CycleOfFrame(int64_t n, int32_t startCycle, int32_t cycles, PlaybackMode mode) {
    if (cycles <= 1)
        return 0;
    const int64_t start = std::clamp(startCycle, 0, cycles - 1);
    if (mode == PlaybackMode::Loop)
        return static_cast<int32_t>((start + n) % cycles);
    const int64_t period = 2 * int64_t{cycles} - 2;
    const int64_t p = (start + n) % period;
    return static_cast<int32_t>(p < cycles ? p : period - p);
}
