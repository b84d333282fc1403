/*
 * Checks the timing arithmetic and the argument check for animations. The first test compares
 * delays and start times with hand-worked values, to catch rounding errors that add up from frame
 * to frame. The second passes good and bad frames and options to CheckAnimation and looks only at
 * whether the result is ok.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "export/animation.h"
#include "export_fixtures.h"

namespace {

TEST(Animation, DelaysFollowTheRateWithoutDrift) {
    const struct {
        int fps;
        std::vector<uint16_t> gif;
        int durationMs;
    } cases[] = {
        {10, {10, 10, 10}, 100}, {30, {3, 4, 3}, 33},  // 3.33 cs each: 10 cs every 3 frames
        {24, {4, 4, 5}, 42},                           // 4.17 cs: 12.5 after three rounds up
        {7, {14, 15, 14}, 143},  {100, {2, 2, 2}, 10}, // GIF's smallest delay that viewers keep
    };
    // At 7 fps the frames end at 14.29, 28.57 and 42.86 cs, rounded to 14, 29 and 43; the
    // differences are 14, 15 and 14.
    for (const auto& c : cases) {
        EXPECT_EQ(GifDelays(3, c.fps), c.gif) << c.fps;
        EXPECT_EQ(FrameDurationMs(c.fps), c.durationMs) << c.fps;
    }
    // Rounding each 3.33 cs to 3 by itself would make this second only 90 cs long.
    const std::vector<uint16_t> second = GifDelays(30, 30);
    EXPECT_EQ(std::accumulate(second.begin(), second.end(), 0), 100);
    // Three frames give four times, as the end of the last frame is included.
    EXPECT_EQ(FrameStarts(3, 30, 1000), (std::vector<int64_t>{0, 33, 67, 100}));
}

TEST(Animation, RefusesFramesThatDoNotMakeOne) {
    const std::vector<RgbaFrame> good = Animation(2, 4, 3, false);
    std::vector<RgbaFrame> mixed = good;
    mixed.push_back(FewColorFrame(3, 3, 2));
    const struct {
        const char* what;
        std::vector<RgbaFrame> frames;
        AnimationOptions options;
        bool ok;
    } cases[] = {
        {"good", good, {10, 0}, true},
        {"no frames", {}, {10, 0}, false},
        {"sizes differ", mixed, {10, 0}, false},
        {"empty frames", {RgbaFrame{}}, {10, 0}, false},
        {"zero fps", good, {0, 0}, false},
        {"negative loop", good, {10, -1}, false},
        {"loop count too big to store", good, {10, 65536}, false},
        {"largest loop count", good, {10, 65535}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckAnimation(c.frames, c.options).ok(), c.ok) << c.what;
}

} // namespace
