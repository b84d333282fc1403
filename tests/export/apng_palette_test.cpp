// Animated PNG and palette PNG, read back frame by frame and pixel by pixel.
#include <gtest/gtest.h>

#include "decoders.h"
#include "export/apng_writer.h"
#include "export/palette_png.h"
#include "export_fixtures.h"
#include "tests/fixtures/fixtures.h"

namespace {

TEST(WriteAnimatedPng, EveryFrameWithItsAlphaAndTheSharedTiming) {
    std::vector<RgbaFrame> frames = Animation(5, 300, 40, false); // several deflate bands
    frames[2].Pixel(7, 3)[3] = 128;                               // a shadow pixel stays half
    // The frames are compared byte for byte below, so the colour under this fully transparent
    // pixel must survive as well.
    frames[3].Pixel(0, 0)[3] = 0;
    AnimationOptions options;
    options.fps = 12;
    options.loopCount = 4;
    MemorySink sink;
    ASSERT_TRUE(WriteAnimatedPng(frames, options, sink).ok());
    const DecodedApng apng = DecodeApng(sink.bytes());
    EXPECT_EQ(apng.loopCount, 4);
    EXPECT_EQ(apng.channels, 4);
    ASSERT_EQ(apng.frames.size(), 5u);
    // Each delay is the difference of two rounded frame times, which keeps the error from adding
    // up: at 12 fps the frames end at 83, 167, 250, 333 and 417 ms, giving 83, 84, 83, 83 and 84.
    const int delays[] = {83, 84, 83, 83, 84}; // as the sheet's durations and WebP
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(apng.frames[i].pixels, frames[i].pixels) << i;
        EXPECT_EQ(apng.delaysMs[i], delays[i]) << i;
    }
    // Players without APNG show the first frame: libpng alone reads it.
    EXPECT_EQ(DecodePng(sink.bytes()).frame.pixels, frames[0].pixels);
}

TEST(WriteAnimatedPng, OpaqueFramesAreRgbAndBadInputIsRefused) {
    MemorySink sink;
    ASSERT_TRUE(WriteAnimatedPng(Animation(2, 6, 4, false), {}, sink).ok());
    EXPECT_EQ(DecodeApng(sink.bytes()).channels, 3);
    std::vector<RgbaFrame> mixed = Animation(2, 6, 4, false);
    // One frame of another size makes the whole animation invalid, since the frames share one
    // canvas.
    mixed[1] = FewColorFrame(5, 4, 3);
    MemorySink unused;
    EXPECT_EQ(WriteAnimatedPng(mixed, {}, unused).status, ExportStatus::InvalidArgument);
    EXPECT_EQ(WriteAnimatedPng({}, {}, unused).status, ExportStatus::InvalidArgument);
}

TEST(WritePalettePng, ExactWhenTheColoursFitElseReducedToTheLimit) {
    RgbaFrame few = FewColorFrame(40, 30, 200);
    // The two edited pixels add at most two entries to the 200 colours, so the picture still fits
    // 256. They also make the palette carry alpha, both zero and partial.
    few.Pixel(3, 3)[3] = 0;
    few.Pixel(4, 3)[3] = 128;
    MemorySink exactSink;
    bool exact = false;
    ASSERT_TRUE(WritePalettePng(few, 256, exactSink, &exact).ok());
    EXPECT_TRUE(exact);
    const DecodedPng decoded = DecodePng(exactSink.bytes());
    EXPECT_TRUE(decoded.palette);
    EXPECT_EQ(decoded.frame.pixels, few.pixels);

    const RgbaFrame many = ManyColorFrame(40, 30);
    RgbaPalette palette;
    ASSERT_TRUE(PaletteOf(many, 16, palette).ok());
    EXPECT_FALSE(palette.exact);
    EXPECT_LE(palette.entries.size(), 16u);
    MemorySink reducedSink;
    ASSERT_TRUE(WritePalettePng(many, 16, reducedSink, &exact).ok());
    // The flag is still true from the first write, so this shows that the writer also sets it to
    // false.
    EXPECT_FALSE(exact);
    EXPECT_TRUE(DecodePng(reducedSink.bytes()).palette);

    // Colour limits just outside the accepted range, one on either side.
    for (int colors : {1, 257})
        EXPECT_EQ(PaletteOf(few, colors, palette).status, ExportStatus::InvalidArgument) << colors;
}

} // namespace
