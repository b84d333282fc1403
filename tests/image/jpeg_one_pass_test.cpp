// LoadJpeg565 decodes straight to RGB565; it must give exactly the block of
// the straightforward path (BGR rows, then the shift conversion) for every
// kind of file libjpeg reads, and fail where that path fails.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "image/jpeg.h"
#include "image/rgb565.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/jpeg_encoder.h"
#include "tests/fixtures/jpeg_reference.h"

namespace {

using fixtures::Bytes;

// Rows of kKinds fill this by position, so the field order is part of the table's meaning. The
// trailing defaults let a row stop early: "restart markers" ends at restartRows = 1 and keeps
// quality 85.
struct JpegKind {
    const char* name;
    int width, height;
    int hSampling, vSampling; // of the first component; 0: greyscale
    bool rgbColourSpace = false;
    bool progressive = false;
    int restartRows = 0;
    int quality = 85;
};

// A picture with gradients, edges and noise, so rounding differences show.
fixtures::RgbImage NoisyPicture(int width, int height) {
    fixtures::RgbImage image = fixtures::PatternImage(width, height, 3);
    uint32_t noise = 12345;
    for (uint8_t& channel : image.rgb) {
        noise = noise * 1664525u + 1013904223u;
        // The shift leaves the top five bits of the noise, 0 to 31, so the XOR changes just the
        // low five bits of a channel and the pattern's large steps survive: 200 with noise 31
        // becomes 215.
        channel = static_cast<uint8_t>(channel ^ (noise >> 27));
    }
    return image;
}

// Sampling factors go in last because jpeg_set_colorspace rewrites the component table, factors
// included. The other components keep the 1x1 libjpeg gives them, so 2, 2 here means 4:2:0.
// Greyscale returns first, since its 0 factors are outside the 1 to 4 libjpeg accepts.
void SetColourSpace(jpeg_compress_struct& c, const JpegKind& kind) {
    if (kind.hSampling == 0) {
        jpeg_set_colorspace(&c, JCS_GRAYSCALE);
        return;
    }
    if (kind.rgbColourSpace)
        jpeg_set_colorspace(&c, JCS_RGB);
    c.comp_info[0].h_samp_factor = kind.hSampling;
    c.comp_info[0].v_samp_factor = kind.vSampling;
}

Bytes Encode(const JpegKind& kind) {
    fixtures::RgbImage image = NoisyPicture(kind.width, kind.height);
    fixtures::JpegEncoding encoding;
    encoding.width = kind.width;
    encoding.height = kind.height;
    encoding.configure = [&kind](jpeg_compress_struct& c) {
        SetColourSpace(c, kind);
        jpeg_set_quality(&c, kind.quality, TRUE);
        // The scan script is built from the colour space and component count, so this has to
        // follow SetColourSpace.
        if (kind.progressive)
            jpeg_simple_progression(&c);
        c.restart_in_rows = kind.restartRows;
    };
    encoding.row = [&](int y) { return &image.rgb[static_cast<size_t>(y) * kind.width * 3]; };
    return fixtures::CompressJpeg(encoding);
}

Bytes BlockBytes(MemHandle block) {
    Bytes bytes;
    if (const auto* p = static_cast<const uint8_t*>(MemLock(block))) {
        bytes.assign(p, p + MemSize(block));
        MemUnlock(block);
    }
    return bytes;
}

// Both paths on the same bytes: both null, or blocks equal byte for byte.
void ExpectSameBlocks(const Bytes& jpeg, const std::string& what) {
    // Read before either load and compared after both frees, so a block left behind on a failing
    // path shows up as well.
    size_t blocksBefore = MemLiveBlockCount();
    int32_t size = static_cast<int32_t>(jpeg.size());
    MemHandle onePass = LoadJpeg565(jpeg.data(), size);
    MemHandle twoPass = LoadJpeg565ByConversion(jpeg.data(), size);
    EXPECT_EQ(onePass == nullptr, twoPass == nullptr) << what;
    if (onePass && twoPass) {
        EXPECT_TRUE(BlockBytes(onePass) == BlockBytes(twoPass)) << what;
    }
    FreeDib(onePass);
    FreeDib(twoPass);
    EXPECT_EQ(MemLiveBlockCount(), blocksBefore) << what;
}

// Other tests pick rows by index: 0 is the source of the damaged files, 1 the odd-sized picture
// whose rows need padding, 2 the file-source case. New kinds belong after those.
const JpegKind kKinds[] = {
    {"4:2:0", 64, 48, 2, 2},
    {"4:2:0 odd sizes", 333, 77, 2, 2},
    {"4:2:2", 101, 31, 2, 1},
    {"4:4:0", 45, 63, 1, 2},
    {"4:4:4", 50, 21, 1, 1},
    {"4:1:1", 97, 13, 4, 1},
    {"greyscale", 37, 29, 0, 0},
    {"RGB colour space", 40, 24, 1, 1, true},
    {"progressive", 130, 66, 2, 2, false, true},
    {"restart markers", 90, 70, 2, 2, false, false, 1},
    {"quality 100", 33, 33, 2, 2, false, false, 0, 100},
    {"quality 20", 33, 33, 2, 2, false, false, 0, 20},
    {"one pixel", 1, 1, 2, 2},
    {"one column", 1, 40, 2, 2},
    {"one row", 40, 1, 2, 2},
};

} // namespace

TEST(JpegOnePass, GivesTheBlockOfTheConversionPathForEveryKindOfFile) {
    for (const JpegKind& kind : kKinds)
        ExpectSameBlocks(Encode(kind), kind.name);
}

TEST(JpegOnePass, MatchesTheReferenceDecodeReducedToTopBits) {
    Bytes jpeg = Encode(kKinds[1]);
    fixtures::RgbImage want = fixtures::DecodeJpegRgb(jpeg);
    MemHandle block = LoadJpeg565(jpeg.data(), static_cast<int32_t>(jpeg.size()));
    Bytes bytes = BlockBytes(block);
    FreeDib(block);
    ASSERT_FALSE(bytes.empty());
    // Rows are padded to a multiple of 4 bytes: 333 pixels take 666 bytes, and (666 + 3) / 4 * 4
    // gives 668.
    size_t stride = (static_cast<size_t>(want.width) * 2 + 3) / 4 * 4;
    int mismatches = 0;
    for (int r = 0; r < want.height; ++r)
        for (int x = 0; x < want.width; ++x) {
            // The block holds the bottom row first, the reference the top one, so with 77 rows
            // block row 0 is checked against picture row 76.
            const uint8_t* rgb =
                &want.rgb[(static_cast<size_t>(want.height - 1 - r) * want.width + x) * 3];
            const uint8_t* got = &bytes[52 + stride * r + 2 * x];
            uint16_t pixel = static_cast<uint16_t>(got[0] | got[1] << 8);
            // Channels are cut, not rounded: 255, 128, 8 becomes 31 << 11 | 32 << 5 | 1 = 64513.
            // Adding the bool counts bad pixels, which gives one failure for the whole picture.
            mismatches += pixel != ((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(JpegOnePass, FailsWhereTheConversionPathFails) {
    Bytes whole = Encode(kKinds[0]);
    Bytes corrupt = whole;
    for (size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 40; ++i)
        corrupt[i] = 0xFF; // markers in the middle of the entropy data
    // ExpectSameBlocks asks for the same outcome, so a file from which both paths still recover a
    // picture passes if the blocks match.
    const std::pair<const char*, Bytes> cases[] = {
        {"cut inside the first scan", fixtures::CutInsideFirstScan(whole)},
        {"corrupt entropy data", corrupt},
        {"four components", fixtures::EncodeCmykJpeg(8, 8)},
        {"not a JPEG", Bytes(64, 0x42)},
        {"header only", Bytes(whole.begin(), whole.begin() + 20)},
    };
    for (const auto& [what, bytes] : cases)
        ExpectSameBlocks(bytes, what);
    // The temporary lasts until the end of the full expression, so its pointer holds through the
    // call. The cut file must have at least 100 bytes.
    EXPECT_EQ(LoadJpeg565(fixtures::CutInsideFirstScan(whole).data(), 100), nullptr);
}

TEST(JpegOnePass, FileSourceGivesTheSameBlockAsMemory) {
    fixtures::TempDir dir;
    Bytes jpeg = Encode(kKinds[2]);
    std::string path = dir.file("strip.jpg");
    fixtures::WriteFileBytes(path, jpeg);
    MemHandle fromFile = LoadJpegFile565(path.c_str());
    MemHandle fromConversion = LoadJpeg565ByConversion(path.c_str(), -1);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_TRUE(BlockBytes(fromFile) == BlockBytes(fromConversion));
    FreeDib(fromFile);
    FreeDib(fromConversion);
}

namespace {

// The words of the shift conversion, pixel by pixel.
Bytes PlainWords(const Bytes& bgrx, uint32_t width) {
    Bytes words;
    for (uint32_t x = 0; x < width; ++x) {
        uint16_t pixel = Rgb565FromBgr(bgrx[4 * x], bgrx[4 * x + 1], bgrx[4 * x + 2]);
        words.push_back(static_cast<uint8_t>(pixel));
        words.push_back(static_cast<uint8_t>(pixel >> 8));
    }
    return words;
}

} // namespace

// Both vector paths and the pixel-by-pixel tail give the shift conversion's
// words at every width, written apart from the row, over its start, or from
// 2 x width bytes after it (how the decoder converts in place), and nothing
// is written past the words.
TEST(JpegOnePass, BgrxRowConversionMatchesThePlainOneAtEveryWidthAndPlace) {
    using Convert = void (*)(const uint8_t*, uint8_t*, uint32_t);
    const struct {
        const char* name;
        Convert convert;
    } kPaths[] = {{"dispatched", ConvertBgrxRowTo565}, {"portable", ConvertBgrxRowTo565Portable}};
    enum Place { Apart, OverTheStart, After };
    uint32_t noise = 99;
    for (const auto& path : kPaths)
        for (Place place : {Apart, OverTheStart, After})
            for (uint32_t width = 0; width <= 70; ++width) {
                Bytes bgrx(4 * width);
                for (uint8_t& b : bgrx) {
                    noise = noise * 1664525u + 1013904223u;
                    b = static_cast<uint8_t>(noise >> 24);
                }
                // One buffer: the source at 0, the words where `place` says.
                const size_t at = place == Apart ? 4 * width + 8 : (place == After ? 2 * width : 0);
                // Room for the source or the words, whichever ends later, plus two guard bytes. At
                // width 10 that is 70 bytes for Apart, whose words start at 48, and 42 for the
                // other two places.
                Bytes buffer(std::max<size_t>(4 * width, at + 2 * width) + 2, 0xAB);
                std::copy(bgrx.begin(), bgrx.end(), buffer.begin());
                // Taken once the source is in the buffer. For OverTheStart it also covers the
                // second half of the source, which must stay as it was.
                Bytes untouched(buffer.begin() + static_cast<long>(at + 2 * width), buffer.end());
                // For After, a simple first-to-last loop would destroy its own input: at width 10
                // pixel 0 is written at byte 20, where source pixel 5 still waits. For
                // OverTheStart a last-to-first loop would: pixel 9 goes to byte 18, inside source
                // pixel 4.
                path.convert(buffer.data(), buffer.data() + at, width);
                const Bytes got(buffer.begin() + static_cast<long>(at),
                                buffer.begin() + static_cast<long>(at + 2 * width));
                const std::string where = std::string(path.name) + " place " +
                                          std::to_string(place) + " width " + std::to_string(width);
                EXPECT_TRUE(got == PlainWords(bgrx, width)) << where;
                EXPECT_TRUE(Bytes(buffer.begin() + static_cast<long>(at + 2 * width),
                                  buffer.end()) == untouched)
                    << where;
            }
}
