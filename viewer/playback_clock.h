// The monotonic clock a view schedules playback on. A view uses the steady
// clock unless it is handed another (tests hand in one they move by hand).
#pragma once

#include <cstdint>

class PlaybackClock {
public:
    virtual ~PlaybackClock() = default;
    // Nanoseconds since any fixed point, never going back.
    virtual int64_t Nanos() const;
};
