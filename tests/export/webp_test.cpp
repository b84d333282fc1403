/*
 * Writes animations to memory and decodes them again, so the checks see what a reader of the file
 * would see. Webp does the writing for the tests that expect success; the refusal test calls the
 * writer itself because it needs the failing status.
 */
#include <gtest/gtest.h>

#include "decoders.h"
#include "export/webp_writer.h"
#include "export_fixtures.h"

namespace {

// A failed write is reported here but does not stop the calling test.
Bytes Webp(const std::vector<RgbaFrame>& frames, AnimationOptions options = {}) {
    MemorySink sink;
    EXPECT_TRUE(WriteAnimatedWebp(frames, options, sink).ok());
    return sink.bytes();
}

TEST(WriteAnimatedWebp, LosslessFramesTimesAndLoopReadBackThroughLibwebp) {
    std::vector<RgbaFrame> frames = Animation(3, 20, 11, true);
    frames.push_back(ManyColorFrame(20, 11)); // beyond any palette: still exact
    const DecodedWebp webp = DecodeWebp(Webp(frames, {30, 0}));
    ASSERT_EQ(webp.frames.size(), 4u);
    EXPECT_EQ(webp.loopCount, 0);
    // Times are frame ends, each rounded from n * 1000 / 30. Adding up rounded lengths of 33 would
    // drift to 132 by the fourth.
    EXPECT_EQ(webp.timestampsMs, (std::vector<int>{33, 67, 100, 133}));
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_TRUE(SamePicture(webp.frames[i], frames[i])) << "frame " << i;
    EXPECT_EQ(webp.frames[0].Pixel(0, 0)[3], 0); // transparency kept
    EXPECT_EQ(DecodeWebp(Webp(frames, {10, 2})).loopCount, 2);
}

TEST(WriteAnimatedWebp, TransparentPixelsDoNotKeepTheFrameBefore) {
    std::vector<RgbaFrame> frames = Animation(2, 8, 8, false);
    // Clears one row of the second frame; blended over the first frame, it would show the old
    // pixels.
    for (int x = 0; x < 8; ++x)
        frames[1].Pixel(x, 3)[3] = 0;
    const DecodedWebp webp = DecodeWebp(Webp(frames));
    ASSERT_EQ(webp.frames.size(), 2u);
    EXPECT_TRUE(SamePicture(webp.frames[1], frames[1]));
}

TEST(WriteAnimatedWebp, SameFramesGiveTheSameBytes) {
    const std::vector<RgbaFrame> frames = Animation(3, 16, 16, true);
    EXPECT_EQ(Webp(frames), Webp(frames));
}

TEST(WriteAnimatedWebp, RefusesFramesWebpCannotHold) {
    MemorySink sink;
    RgbaFrame wide;
    // WebP allows at most 16383 pixels a side, so this is one too many.
    ASSERT_TRUE(wide.Create(16384, 1));
    EXPECT_EQ(WriteAnimatedWebp({wide}, {}, sink).status, ExportStatus::InvalidArgument);
    EXPECT_EQ(WriteAnimatedWebp(Animation(1, 2, 2, false), {0, 0}, sink).status,
              ExportStatus::InvalidArgument);
}

} // namespace
