// A playback clock that moves only when the test moves it.
#pragma once

#include "viewer/playback_clock.h"

class FakeClock : public PlaybackClock {
public:
    int64_t Nanos() const override { return now; }
    int64_t now = 0;
};
