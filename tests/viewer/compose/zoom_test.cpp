/*
 * Checks zoomed composition, the zoom steps and fit, and the timing of playback. The zoomed
 * picture is compared pixel by pixel with a slow second calculation that maps a screen position
 * back to its source pixel and mask code. At 1x it must equal the plain composition, including the
 * outcome. The schedule tests turn frame numbers into times and back, then into cycle numbers.
 */
#include <gtest/gtest.h>

#include <random>

#include "compose_fixtures.h"
#include "viewer/compose/background_grid.h"
#include "viewer/compose/mask_rules.h"
#include "viewer/compose/playback_schedule.h"
#include "viewer/compose/zoom.h"

namespace {

// A frame of random pixels and random mask codes, w x h, `cycles` side by side.
struct RandomSprite {
    TestImage image;
    TestMask mask;
    std::vector<std::vector<uint16_t>> pixels; // top row first
    std::vector<std::string> codes;
    // The seed fixes the sequence, so a failing sprite comes back identical on the next run.
    // Pixels are w x cycles wide but codes only w, because one mask serves the frames of every
    // cycle.
    RandomSprite(int w, int h, int cycles, unsigned seed) {
        std::mt19937 random(seed);
        pixels.assign(h, std::vector<uint16_t>(w * cycles));
        codes.assign(h, std::string(w, '0'));
        for (int y = 0; y < h; ++y) {
            for (auto& p : pixels[y])
                p = uint16_t(random());
            for (auto& c : codes[y])
                c = "0123456789ABCDEF"[random() % 16];
        }
        image = MakeImage(pixels);
        mask = MakeMask(codes);
    }
    uint8_t Code(int x, int y) const {
        return uint8_t(std::stoi(std::string(1, codes[y][x]), 0, 16));
    }
};

// Every screen pixel by the rules: inside the zoomed frame the source pixel
// under it against the backdrop pixel at that very screen position.
void ExpectZoomedByRules(const RandomSprite& sprite, int cycle, int cycles, ZoomFactor zoom, int W,
                         int H, int scrollX, int scrollY) {
    ComposeInput input = MakeInput(cycles, cycle, sprite.image.Source(), &sprite.mask.source);
    input.colors[0] = 0x00FFFFFF;
    input.colors[3] = 0x000080FF;
    Surface565 shown;
    ASSERT_TRUE(shown.Create(W, H));
    ASSERT_EQ(ComposeZoomedView(input, zoom, scrollX, scrollY, shown), ComposeOutcome::Drawn);
    const Surface565 backdrop = Backdrop(W, H);
    const TintTable tint = MakeTintTable(input.colors);
    const int fw = sprite.image.width / cycles, fh = sprite.image.height;
    const ZoomedPlacement at = PlaceZoomedFrame(fw, fh, zoom, W, H, scrollX, scrollY);
    // yOff counts from the bottom, so the top edge is found by subtracting it and the visible
    // height from H. Left and top are those of the whole zoomed frame and go negative when it is
    // panned.
    const int left = at.xOff - int(at.zoomedX), top = H - at.yOff - at.height - at.scrollY;
    int wrong = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int zx = x - left, zy = y - top;
            uint16_t expected = backdrop.PixelFromTop(x, y);
            if (zx >= 0 && zy >= 0 && zx < at.zoomedWidth && zy < at.zoomedHeight) {
                // Integer division picks the source pixel: at 3x, zx 0 to 2 give column 0 and zx 3
                // gives column 1; at 1/2, zx 1 gives column 2.
                const int sx = zx * zoom.down / zoom.up, sy = zy * zoom.down / zoom.up;
                expected = ApplyMaskCode(sprite.Code(sx, sy), sprite.pixels[sy][fw * cycle + sx],
                                         expected, tint);
            }
            // Mismatches are summed so that a broken case gives one message instead of thousands.
            wrong += shown.PixelFromTop(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0) << zoom.up << "/" << zoom.down << " scroll " << scrollX << "," << scrollY;
}

TEST(ZoomedView, EveryPixelFollowsTheRulesAgainstTheUnzoomedBackdrop) {
    const RandomSprite sprite(23, 17, 3, 7);
    // The frame is 23 x 17. At 16x it is 272 rows high, which leaves 272 - 90 = 182 rows to
    // scroll, so 5000 is cut back. At 1/3 it is 7 x 5, still larger than 5 x 4.
    const struct {
        ZoomFactor zoom;
        int W, H, scrollX, scrollY;
    } cases[] = {
        {{2, 1}, 61, 50, 0, 0},        // centred, odd spare column
        {{3, 1}, 40, 30, 11, 7},       // panned
        {{16, 1}, 100, 90, 200, 5000}, // scroll clamped to the far end
        {{1, 2}, 30, 30, 0, 0},        // below 1x: every other pixel, first row and column kept
        {{1, 3}, 5, 4, 1, 1},          // still larger than the surface: panned
    };
    for (const auto& c : cases)
        ExpectZoomedByRules(sprite, 1, 3, c.zoom, c.W, c.H, c.scrollX, c.scrollY);
}

TEST(ZoomedView, OneTimesIsThePlainPicture) {
    const RandomSprite sprite(20, 12, 2, 3);
    const ComposeInput input = MakeInput(2, 1, sprite.image.Source(), &sprite.mask.source);
    // The frame is 20 x 12, so only the first size holds it. For the other two, the outcome and
    // the bytes must still match the plain call, and the scroll of 3, 3 must have no effect.
    for (auto [W, H] : {std::pair{31, 20}, {10, 12}, {9, 12}}) {
        Surface565 plain, zoomed;
        ASSERT_TRUE(plain.Create(W, H));
        ASSERT_TRUE(zoomed.Create(W, H));
        EXPECT_EQ(ComposeZoomedView(input, {}, 3, 3, zoomed), ComposeView(input, plain));
        EXPECT_EQ(zoomed.bytes, plain.bytes);
    }
    Surface565 small;
    ASSERT_TRUE(small.Create(9, 12));
    EXPECT_EQ(ComposeZoomedView(input, {}, 0, 0, small), ComposeOutcome::WindowTooSmall);
    // Above 1x a surface smaller than the frame is panned over instead of refused.
    EXPECT_EQ(ComposeZoomedView(input, {2, 1}, 0, 0, small), ComposeOutcome::Drawn);
    EXPECT_EQ(
        ComposeZoomedView(MakeInput(2, 1, sprite.image.Source(), nullptr), {2, 1}, 0, 0, small),
        ComposeOutcome::NoMask);
}

TEST(Zoom, StepsPercentAndFit) {
    EXPECT_EQ(ZoomIn({}), (ZoomFactor{2, 1}));
    EXPECT_EQ(ZoomIn({16, 1}), (ZoomFactor{16, 1}));
    EXPECT_EQ(ZoomIn({1, 2}), ZoomFactor{});
    EXPECT_EQ(ZoomIn({1, 5}), (ZoomFactor{1, 4}));
    EXPECT_EQ(ZoomOut({}), (ZoomFactor{1, 2}));
    EXPECT_EQ(ZoomOut({1, 16}), (ZoomFactor{1, 16}));
    EXPECT_EQ(ZoomOut({1, 40}), (ZoomFactor{1, 40})); // from a deep Fit, no jump back up
    EXPECT_EQ(ZoomPercent({2, 1}), 200);
    EXPECT_EQ(ZoomPercent({1, 3}), 33);
    // 900 / 64 allows 14 and 1600 / 48 allows 33, so the height decides on 14. Lengths below 1x
    // round down: 5000 / 2500 is 2, too wide for one pixel, while 5000 / 2501 gives 1. Fit may
    // thus go far below the 1/16 where stepping out stops.
    const struct {
        int fw, fh, W, H;
        ZoomFactor fit;
    } fits[] = {
        {48, 64, 1600, 900, {14, 1}}, {48, 64, 48, 64, {1, 1}},      {48, 64, 47, 64, {1, 2}},
        {300, 200, 120, 90, {1, 3}},  {10, 10, 1000, 1000, {16, 1}}, {5000, 10, 1, 1, {1, 2501}},
    };
    for (const auto& f : fits) {
        const ZoomFactor got = FitZoom(f.fw, f.fh, f.W, f.H);
        EXPECT_EQ(got, f.fit) << f.fw << "x" << f.fh << " in " << f.W << "x" << f.H;
        EXPECT_LE(ZoomedLength(f.fw, got), f.W);
        EXPECT_LE(ZoomedLength(f.fh, got), f.H);
    }
}

TEST(PlaybackSchedule, FrameNIsDueAtStartPlusNOverFps) {
    const PlaybackSchedule s{1000, 60, 0};
    for (int64_t n : {0, 1, 2, 59, 60, 61, 3599, 36000}) {
        const int64_t due = s.TimeOfFrame(n);
        // Due times round up: frame 1 falls 16666666.67 ns after the start and is due at 16666667.
        // Rounded down, FrameAt(due) would still answer frame 0.
        EXPECT_EQ(due, 1000 + (n * kNanosPerSecond + 59) / 60);
        EXPECT_EQ(s.FrameAt(due), n);
        // Before the start there is no frame -1; the answer stays 0.
        EXPECT_EQ(s.FrameAt(due - 1), n == 0 ? 0 : n - 1);
        EXPECT_EQ(s.NextFrameTime(due), s.TimeOfFrame(n + 1));
    }
    EXPECT_EQ((PlaybackSchedule{0, 0, 0}).Fps(), kMinFps);
    EXPECT_EQ((PlaybackSchedule{0, 500, 0}).Fps(), kMaxFps);
}

TEST(PlaybackSchedule, CyclesLoopOrTurn) {
    std::string loop, pingPong, two;
    // PingPong shows each end once per turn, so four cycles repeat after 2 x 4 - 2 = 6 frames, and
    // two cycles look the same as Loop.
    for (int n = 0; n < 10; ++n) {
        loop += char('0' + CycleOfFrame(n, 2, 4, PlaybackMode::Loop));
        pingPong += char('0' + CycleOfFrame(n, 2, 4, PlaybackMode::PingPong));
        two += char('0' + CycleOfFrame(n, 0, 2, PlaybackMode::PingPong));
    }
    EXPECT_EQ(loop, "2301230123");
    EXPECT_EQ(pingPong, "2321012321");
    EXPECT_EQ(two, "0101010101");
    // One cycle makes the turn length 2 x 1 - 2 = 0, and no cycles make the loop length 0; neither
    // may be used as a divisor.
    EXPECT_EQ(CycleOfFrame(7, 0, 1, PlaybackMode::PingPong), 0);
    EXPECT_EQ(CycleOfFrame(7, 0, 0, PlaybackMode::Loop), 0);
}

} // namespace
