// render: the document window's picture as a BMP or PNG file.
#include <filesystem>
#include <png.h>

#include "cli_fixture.h"
#include "image/dib.h"
#include "image/jpeg.h"
#include "platform/block_owner.h"

namespace cli_test {
namespace {

// A strip of 2 cycles, 10 x 12 each; the strip-wide mask has the same column
// band per code in each cycle's columns.
constexpr int kStripWidth = 20, kHeight = 12, kFrameWidth = 10;
// The mask code of each column within a frame. BandMask writes these codes and Expected reads them
// back, so a change here alters both together. Codes 0, 1 and 3 leave the background; the others
// each have their own case in Expected.
constexpr uint8_t kBandCodes[kFrameWidth] = {0, 1, 3, 4, 4, 15, 15, 7, 14, 2};

// Builds one code per pixel, top row first. The first two rows are code 0 throughout, so that a
// picture drawn upside down or shifted by a row does not pass.
std::vector<uint8_t> BandMask() {
    std::vector<uint8_t> codes;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x)
            codes.push_back(y < 2 ? 0 : kBandCodes[x % kFrameWidth]);
    return codes;
}

// The strip as the loader decodes it, top row first.
std::vector<uint16_t> DecodedStrip(const std::string& jpegPath) {
    // The block must outlive the lock below, and the lock the pointer into its bytes. A failed
    // load is noted with EXPECT, because ASSERT cannot be used in a function that returns a value;
    // the empty result then makes the callers stop.
    const OwnedBlock block(LoadJpegFile565(jpegPath.c_str()));
    EXPECT_TRUE(block);
    std::vector<uint16_t> pixels;
    if (!block)
        return pixels;
    const BlockLock dib(block.get());
    const uint8_t* bits = DibBits(dib.bytes());
    const size_t stride = DibStride(kStripWidth, 16);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x) {
            // The rows of the bitmap are stored bottom up, so picture row 0 is stored row 11. Each
            // pixel is two bytes, low byte first.
            const uint8_t* p = bits + (kHeight - 1 - y) * stride + 2 * x;
            pixels.push_back(static_cast<uint16_t>(p[0] | p[1] << 8));
        }
    return pixels;
}

// Scales a colour by the brightness of the source pixel, taken from its 6-bit green channel plus
// one, so k runs from 1 to 64 and the shift by 6 gives the full colour at 64. A white pixel with
// #FF8040 gives red 31, green 32 and blue 8, which is 0xFC08.
uint16_t Tint(uint16_t s, uint8_t r, uint8_t g, uint8_t b) {
    const unsigned k = ((s >> 5) & 0x3F) + 1;
    return static_cast<uint16_t>(((k * (r >> 3)) >> 6) << 11 | ((k * (g >> 2)) >> 6) << 5 |
                                 ((k * (b >> 3)) >> 6));
}

// Averages two 565 pixels channel by channel, rounding down, so that no carry runs into the next
// channel. White over 0x528A gives 20, 41 and 20, which is 0xA534.
uint16_t Blend(uint16_t s, uint16_t b) {
    return static_cast<uint16_t>((((s >> 11) + (b >> 11)) >> 1) << 11 |
                                 ((((s >> 5) & 63) + ((b >> 5) & 63)) >> 1) << 5 |
                                 (((s & 31) + (b & 31)) >> 1));
}

// The expected picture of cycle 1 with colour 0 = #FF8040 and 7 = #20C0FF.
uint16_t Expected(const std::vector<uint16_t>& strip, int w, int h, int x, int yTop) {
    // Grid lines lie on columns and rows 5, 15, 25 and so on. They stop one pixel before the far
    // end, and none is drawn in the last four columns or rows. At 15 x 17 this leaves column 5 and
    // row 5; row 15 is dropped because 15 is not below 13.
    const bool grid = (x % 10 == 5 && x < w - 4 && yTop <= h - 2) ||
                      (yTop % 10 == 5 && yTop < h - 4 && x <= w - 2);
    const uint16_t b = grid ? 0x9CD3 : 0x528A;
    // Centres the frame, with the odd column to the right: at width 15 the frame starts at column
    // 2.
    const int fx = x - (w - kFrameWidth) / 2;
    // At height 17 the five spare rows split into three on top and two below, so fy is yTop - 3.
    const int fy = yTop - (h - ((h - kHeight) / 2 + kHeight)); // spare row on top
    // Outside the frame, and in its first two rows where the mask is 0, the background shows.
    if (fx < 0 || fx >= kFrameWidth || fy < 0 || fy >= kHeight || fy < 2)
        return b;
    // Adding kFrameWidth skips cycle 0 in the strip row.
    const uint16_t s = strip[static_cast<size_t>(fy) * kStripWidth + kFrameWidth + fx];
    switch (kBandCodes[fx]) {
    case 2:
        return Blend(s, b);
    case 4:
        // Halves the background. The mask removes the low bit of red and green that the shift
        // pushes into the neighbouring channel: 0x9CD3 becomes 0x4E69 and then 0x4A69.
        return (b >> 1) & 0x7BEF;
    // Code 7 takes colour 0, and code 14 below takes colour 7.
    case 7:
        return Tint(s, 0xFF, 0x80, 0x40);
    case 14:
        return Tint(s, 0x20, 0xC0, 0xFF);
    case 15:
        return s;
    default:
        return b;
    }
}

class RenderTest : public CliTest {
protected:
    // Gives each test a hero.TYX of two cycles. If the pack fails, the ASSERT here keeps the test
    // body from running.
    void SetUp() override {
        WriteAll(OneViewSprite("hero", kStripWidth, kHeight, BandMask()));
        ASSERT_EQ(Run({"pack", "hero.jpg", "--cycles", "2"}).status, 0);
    }
};

TEST_F(RenderTest, BmpIsTheSurfaceWithCycleColoursAndPlacement) {
    // Both sizes leave an odd margin of 5, so the test fixes the side on which the spare pixel
    // falls. The colours are typed in upper and lower case hex.
    ToolRun render = Run({"render", "hero.TYX", "-o", "hero.bmp", "--cycle", "1", "--size", "15x17",
                          "--color", "0=#FF8040", "--color", "7=#20c0ff"});
    ASSERT_EQ(render.status, 0) << render.err;
    const Picture565 picture = ReadBmp565(Work("hero.bmp"));
    ASSERT_EQ(picture.width, 15);
    ASSERT_EQ(picture.height, 17);
    const std::vector<uint16_t> strip = DecodedStrip(Work("hero.jpg"));
    ASSERT_FALSE(strip.empty());
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(picture.at(x, y), Expected(strip, 15, 17, x, y)) << x << "," << y;
}

// Four renders are compared in pairs: out-of-range numbers must give the same picture as the
// nearest valid ones.
TEST_F(RenderTest, DefaultSizeIsTheFrameAndViewAndCycleAreClamped) {
    ASSERT_EQ(Run({"render", "hero.TYX", "-o", "a.bmp", "--cycle", "1"}).status, 0);
    ASSERT_EQ(Run({"render", "hero.TYX", "-o", "b.bmp", "--view", "7", "--cycle", "9"}).status, 0);
    ASSERT_EQ(Run({"render", "hero.TYX", "-o", "c.bmp", "--view=-2", "--cycle=-4"}).status, 0);
    ASSERT_EQ(Run({"render", "hero.TYX", "-o", "d.bmp"}).status, 0);
    const Picture565 a = ReadBmp565(Work("a.bmp"));
    EXPECT_EQ(a.width, kFrameWidth);
    EXPECT_EQ(a.height, kHeight);
    EXPECT_EQ(ReadBmp565(Work("b.bmp")).pixels, a.pixels); // clamped to the last cycle
    const Picture565 c = ReadBmp565(Work("c.bmp"));
    EXPECT_EQ(c.pixels, ReadBmp565(Work("d.bmp")).pixels); // clamped to cycle 0
    // Guards the comparisons above: if both cycles looked alike, clamping to the wrong one would
    // go unnoticed.
    EXPECT_NE(c.pixels, a.pixels);
    const std::vector<uint16_t> strip = DecodedStrip(Work("hero.jpg"));
    ASSERT_FALSE(strip.empty());
    EXPECT_EQ(a.at(5, 5), strip[5 * kStripWidth + 15]); // code 15, cycle 1
    EXPECT_EQ(c.at(5, 5), strip[5 * kStripWidth + 5]);  // cycle 0
    // Column 7 has mask code 7. No --color was given, and the default colour 0 is black, so any
    // brightness gives 0.
    EXPECT_EQ(a.at(7, 5), 0x0000);                      // tint with black
}

TEST_F(RenderTest, PngWidensEveryChannelByBitReplication) {
    // Renders the same picture as a BMP first, to serve as the 565 reference for the PNG.
    ASSERT_EQ(Run({"render", "hero.TYX", "-o", "p.bmp", "--size", "16x13", "--color", "0=#FF8040",
                   "--color", "7=#20C0FF"})
                  .status,
              0);
    // Also covers an extension in capitals and a colour typed without the # sign.
    ToolRun render = Run({"render", "hero.TYX", "-o", "p.PNG", "--size", "16x13", "--color",
                          "0=#FF8040", "--color", "7=20C0FF"});
    ASSERT_EQ(render.status, 0) << render.err;
    const Picture565 bmp = ReadBmp565(Work("p.bmp"));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, Work("p.PNG").c_str()));
    // Right after the begin call this field describes the file. It must be checked before the line
    // below that overwrites it with the format wanted for the output.
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB)); // 8-bit RGB, no alpha
    ASSERT_EQ(image.width, 16u);
    ASSERT_EQ(image.height, 13u);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint16_t p = bmp.at(x, y);
            const unsigned r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
            // Three bytes per pixel and no padding between rows, as the row stride passed to
            // libpng was 0.
            const uint8_t* got = &rgb[(static_cast<size_t>(y) * 16 + x) * 3];
            // The top bits are repeated in the low ones, so that full intensity reaches 255: 31
            // becomes 248 + 7, and 16 becomes 128 + 4 = 132.
            ASSERT_EQ(got[0], (r5 << 3 | r5 >> 2)) << x << "," << y;
            ASSERT_EQ(got[1], (g6 << 2 | g6 >> 4)) << x << "," << y;
            ASSERT_EQ(got[2], (b5 << 3 | b5 >> 2)) << x << "," << y;
        }
}

// With --image-only the mask plays no part: hero, which has one, must come out as plain a copy as
// the sprite without.
TEST_F(RenderTest, ImageOnlyCopiesEveryPixelWithOrWithoutAMask) {
    WriteAll(OneViewSprite("plain", kStripWidth, kHeight, {}));
    ASSERT_EQ(Run({"pack", "plain.jpg", "--no-mask", "--cycles", "2"}).status, 0);
    const std::vector<uint16_t> strip = DecodedStrip(Work("hero.jpg"));
    const std::vector<uint16_t> plainStrip = DecodedStrip(Work("plain.jpg"));
    ASSERT_FALSE(strip.empty() || plainStrip.empty());
    const std::pair<const char*, const std::vector<uint16_t>*> sprites[] = {
        {"hero.TYX", &strip}, {"plain.TYX", &plainStrip}};
    for (const auto& [file, pixels] : sprites) {
        ToolRun render = Run({"render", file, "-o", "copy.bmp", "--cycle", "1", "--image-only"});
        ASSERT_EQ(render.status, 0) << render.err;
        const Picture565 picture = ReadBmp565(Work("copy.bmp"));
        ASSERT_EQ(picture.width, kFrameWidth);
        // The default size is the frame itself, so no background is left over and each pixel can
        // be compared with cycle 1 of the strip.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x)
                ASSERT_EQ(picture.at(x, y), (*pixels)[y * kStripWidth + kFrameWidth + x])
                    << file << " " << x << "," << y;
    }
}

TEST_F(RenderTest, AViewWhoseImageDidNotDecodeIsNamed) {
    Bytes cut = fixtures::EncodeJpeg(fixtures::PatternImage(8, 4));
    // Half of a JPEG still starts like one, so the fault shows up in decoding.
    cut.resize(cut.size() / 2);
    // Two image records without masks, views 0 and 1. The first container has the cut image in
    // view 0, the second in view 1.
    RawContainer first{0, 1, 2, {cut, fixtures::EncodeJpeg(fixtures::PatternImage(8, 4))}};
    fixtures::WriteFileBytes(Work("first.tyx"), PackRaw(first));
    RawContainer second{0, 1, 2, {fixtures::EncodeJpeg(fixtures::PatternImage(8, 4)), cut}};
    fixtures::WriteFileBytes(Work("second.tyx"), PackRaw(second));
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"render", "first.tyx", "-o", "x.bmp"}, "first.tyx: view 0: image damaged\n"},
        {{"render", "first.tyx", "-o", "x.bmp", "--view", "1"},
         "first.tyx: view 1 is not loaded: view 0: image damaged\n"},
        {{"render", "second.tyx", "-o", "x.bmp", "--view", "1"},
         "second.tyx: view 1: image damaged\n"},
        {{"export", "first.tyx", "--gif", "x.gif"}, "first.tyx: view 0: image damaged\n"},
        {{"export", "first.tyx", "--sheet", "x.png"}, "first.tyx: view 0: image damaged\n"},
    };
    // Asking for the intact view 1 of first.tyx fails too, and the message names view 0 as the
    // cause.
    for (const auto& [args, message] : cases) {
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 1) << args[1];
        EXPECT_EQ(run.err, message);
    }
}

// Covers the refusals of render and checks after each that no picture was left behind.
TEST_F(RenderTest, WindowTextsAndLoadFailuresWriteNoFile) {
    WriteAll(OneViewSprite("plain", 8, 4, {}));
    ASSERT_EQ(Run({"pack", "plain.jpg", "--no-mask"}).status, 0);
    RawContainer noCycles;
    // The image is valid, so the cycle count is the one thing that keeps it from being drawn.
    noCycles.cycles = 0;
    noCycles.records = {fixtures::EncodeJpeg(fixtures::PatternImage(8, 4))};
    fixtures::WriteFileBytes(Work("nocycles.tyx"), PackRaw(noCycles));
    RawContainer noViews;
    noViews.views = 0;
    fixtures::WriteFileBytes(Work("noviews.tyx"), PackRaw(noViews));
    fixtures::WriteFileBytes(Work("junk.tyx"), Bytes(64, 0x55));

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The frame of hero is 10 x 12, so 9x40 is one column too narrow and 40x11 one row too low.
    // The 1x1 row for plain.TYX shows that the size is judged before the missing mask.
    const std::vector<Case> cases = {
        {{"render", "hero.TYX", "-o", "x.bmp", "--size", "9x40"}, "Window too small!!\n"},
        {{"render", "hero.TYX", "-o", "x.png", "--size", "40x11"}, "Window too small!!\n"},
        {{"render", "plain.TYX", "-o", "x.bmp"},
         "No Mask!!!\nplain.TYX: view 0 has no 4-bit mask; --image-only draws its image as it "
         "is\n"},
        {{"render", "plain.TYX", "-o", "x.png", "--size", "1x1"}, "Window too small!!\n"},
        {{"render", "noviews.tyx", "-o", "x.bmp", "--size", "20x20"},
         "No Mask!!!\nnoviews.tyx: view 0 has no 4-bit mask; --image-only draws its image as it "
         "is\n"},
        {{"render", "nocycles.tyx", "-o", "x.bmp"},
         "nocycles.tyx: nothing is drawn: the sprite has 0 cycles\n"},
        {{"render", "junk.tyx", "-o", "x.bmp"},
         "junk.tyx: not a TYX container (not a zlib stream)\n"},
        {{"render", "absent.tyx", "-o", "x.bmp"}, "cannot open absent.tyx: " + NoSuchFile() + "\n"},
        {{"render", "hero.TYX", "-o", "no/such/dir/x.bmp"},
         "cannot create no/such/dir/x.bmp: " + NoSuchFolder() + "\n"},
    };
    for (const Case& c : cases) {
        ToolRun render = Run(c.args);
        EXPECT_EQ(render.status, 1) << c.args[1];
        EXPECT_EQ(render.err, c.err);
        EXPECT_FALSE(std::filesystem::exists(Work("x.bmp")));
        EXPECT_FALSE(std::filesystem::exists(Work("x.png")));
    }
}

} // namespace
} // namespace cli_test
