/*
 * Writes frames to a memory sink as GIF and reads them back through giflib, so the assertions rest
 * on an independent decoder rather than the writer's own view. IndexFrame is also called directly,
 * because whether a frame kept its exact colours is reported only in its result. Frames with at
 * most 256 entries, the transparent one included, must come back with their colours intact; richer
 * ones need only stay close.
 */
#include <gtest/gtest.h>

#include <set>

#include <gif_lib.h>

#include "decoders.h"
#include "export/gif_palette.h"
#include "export/gif_writer.h"
#include "export_fixtures.h"

namespace {

// A failed write is recorded but does not stop the caller, which then decodes whatever bytes were
// collected.
Bytes Gif(const std::vector<RgbaFrame>& frames, AnimationOptions options = {}) {
    MemorySink sink;
    EXPECT_TRUE(WriteAnimatedGif(frames, options, sink).ok());
    return sink.bytes();
}

TEST(WriteAnimatedGif, FramesDelaysAndLoopReadBackThroughGiflib) {
    const std::vector<RgbaFrame> frames = Animation(4, 9, 5, false);
    const DecodedGif gif = DecodeGif(Gif(frames, {30, 0}));
    ASSERT_EQ(gif.frames.size(), 4u);
    EXPECT_EQ(gif.loopCount, 0); // forever
    // At 30 frames a second the frames end at 3.33, 6.67, 10 and 13.33 hundredths; rounding those
    // ends to 3, 7, 10 and 13 and taking differences gives these delays without drift.
    const int delays[] = {3, 4, 3, 3};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(gif.frames[i].delayCs, delays[i]) << i;
        EXPECT_EQ(gif.frames[i].frame.pixels, frames[i].pixels) << "frame " << i << " is exact";
        EXPECT_EQ(gif.frames[i].disposal, DISPOSE_DO_NOT);
    }
    EXPECT_EQ(DecodeGif(Gif(frames, {10, 3})).loopCount, 3);
}

TEST(WriteAnimatedGif, TransparentPixelsUseTheTransparentEntryAndClearEachFrame) {
    std::vector<RgbaFrame> frames = Animation(2, 6, 4, false);
    frames[1].Pixel(2, 1)[3] = 0;
    // Partial alpha (the blend and shadow pixels' 128) is a checkerboard:
    // shown where x + y is even, left out where it is odd.
    frames[1].Pixel(3, 1)[3] = 128;
    frames[1].Pixel(4, 1)[3] = 128;
    // Position decides even at the extremes: 5 + 2 is odd, so alpha 1 drops out, and 5 + 3 is
    // even, so alpha 254 becomes opaque.
    frames[1].Pixel(5, 2)[3] = 1;
    frames[1].Pixel(5, 3)[3] = 254;
    const DecodedGif gif = DecodeGif(Gif(frames));
    ASSERT_EQ(gif.frames.size(), 2u);
    const RgbaFrame& f = gif.frames[1].frame;
    EXPECT_EQ(f.Pixel(2, 1)[3], 0);
    EXPECT_EQ(f.Rgba(3, 1), frames[1].Rgba(3, 1) | 0xFF);
    EXPECT_EQ(f.Pixel(4, 1)[3], 0);
    EXPECT_EQ(f.Pixel(5, 2)[3], 0);
    EXPECT_EQ(f.Rgba(5, 3), frames[1].Rgba(5, 3) | 0xFF);
    EXPECT_EQ(f.Rgba(0, 0), frames[1].Rgba(0, 0));
    for (const DecodedGifFrame& d : gif.frames)
        EXPECT_EQ(d.disposal, DISPOSE_BACKGROUND); // nothing shows through from before
}

TEST(IndexFrame, ExactUpTo256ColoursCountingTransparency) {
    RgbaFrame full = FewColorFrame(32, 16, 256);
    RgbaFrame withHole = FewColorFrame(32, 16, 255);
    withHole.Pixel(31, 15)[3] = 0;
    RgbaFrame over = FewColorFrame(32, 16, 256);
    // The last pixel is number 511 and shares its colour with number 255, so clearing it removes
    // no opaque colour and the transparent entry comes on top of all 256.
    over.Pixel(31, 15)[3] = 0; // the 257th colour
    const struct {
        const char* what;
        const RgbaFrame& frame;
        bool exact;
    } cases[] = {{"256 opaque", full, true},
                 {"255 and transparent", withHole, true},
                 {"256 and transparent", over, false}};
    for (const auto& c : cases) {
        IndexedFrame indexed;
        ASSERT_TRUE(IndexFrame(c.frame, indexed).ok()) << c.what;
        EXPECT_EQ(indexed.exact, c.exact) << c.what;
        EXPECT_LE(indexed.palette.size(), 256u);
    }
    // The exact ones also survive a trip through the file.
    EXPECT_EQ(DecodeGif(Gif({full})).frames[0].frame.pixels, full.pixels);
    EXPECT_TRUE(SamePicture(DecodeGif(Gif({withHole})).frames[0].frame, withHole));
}

TEST(IndexFrame, QuantisesManyColoursCloselyAndKeepsTransparency) {
    RgbaFrame frame = ManyColorFrame(40, 40);
    for (int x = 0; x < 40; ++x)
        frame.Pixel(x, 0)[3] = 0;
    IndexedFrame indexed;
    ASSERT_TRUE(IndexFrame(frame, indexed).ok());
    EXPECT_FALSE(indexed.exact);
    ASSERT_GE(indexed.transparentIndex, 0);
    const DecodedGif gif = DecodeGif(Gif({frame}));
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_LE(gif.frames[0].paletteSize, 256);
    const RgbaFrame& back = gif.frames[0].frame;
    long error = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(back.Pixel(x, y)[3], y == 0 ? 0 : 255) << x << "," << y;
            if (y > 0)
                for (int c = 0; c < 3; ++c)
                    error += std::abs(back.Pixel(x, y)[c] - frame.Pixel(x, y)[c]);
        }
    EXPECT_LT(static_cast<double>(error) / (40 * 39 * 3), 8.0); // mean error per channel
}

TEST(WriteAnimatedGif, SameFramesGiveTheSameBytesAlsoWhenQuantised) {
    // 900 different colours force quantising in the first frame, while the second needs just 9
    // entries, so both paths must be repeatable.
    const std::vector<RgbaFrame> frames = {ManyColorFrame(30, 30, 1), FewColorFrame(30, 30, 9)};
    EXPECT_EQ(Gif(frames), Gif(frames));
}

TEST(WriteAnimatedGif, RefusesFramesGifCannotHold) {
    MemorySink sink;
    RgbaFrame huge;
    // GIF stores its dimensions in 16 bits, so 65535 is the largest width.
    ASSERT_TRUE(huge.Create(65536, 1));
    EXPECT_EQ(WriteAnimatedGif({huge}, {}, sink).status, ExportStatus::InvalidArgument);
    EXPECT_EQ(WriteAnimatedGif({}, {}, sink).status, ExportStatus::InvalidArgument);
}

} // namespace
