/*
 * Checks the JPEG loaders, from memory and from a path, against a reference decode of the same
 * bytes. A test encodes or damages a picture, writes it to a temporary folder where a path is
 * needed, loads it and compares the locked block with the reference, row by row and bottom row
 * first. The 16-bit and 24-bit loaders are held to different rules for damaged input: the first
 * gives null, the second still gives a block. Around each test the fixture compares the count of
 * live memory blocks.
 */
#include "image/jpeg.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/rgb565.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/jpeg_reference.h"
#include "tests/image/block_view.h"

namespace {

using fixtures::Bytes;
using fixtures::RgbImage;

// The count taken in SetUp must be back in TearDown. GoogleTest runs TearDown after the test body
// has returned, so blocks held by locals of the body are already released and only real leaks are
// counted.
class JpegFiles : public testing::Test {
protected:
    void SetUp() override { m_blocksBefore = MemLiveBlockCount(); }
    void TearDown() override { EXPECT_EQ(MemLiveBlockCount(), m_blocksBefore) << "leaked blocks"; }

    // The running number gives each call its own name (view0.jpg, view1.jpg), so a second write in
    // one test leaves the first file as it was.
    std::string write(const Bytes& bytes) {
        std::string path = m_dir.file("view" + std::to_string(m_files++) + ".jpg");
        fixtures::WriteFileBytes(path, bytes);
        return path;
    }

private:
    fixtures::TempDir m_dir;
    size_t m_blocksBefore = 0;
    int m_files = 0;
};

const uint8_t* PictureRow(const RgbImage& image, int y) {
    return &image.rgb[static_cast<size_t>(y) * image.width * 3];
}

// Block row r holds picture row height - 1 - r, as BGR bytes with zero pad.
void ExpectBgrBlock(const LockedBlock& dib, const RgbImage& want) {
    // The sizes are asserted before the loops because these set how far the rows are read. A
    // failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(dib.header().biBitCount, 24);
    ASSERT_EQ(dib.header().biWidth, want.width);
    ASSERT_EQ(dib.header().biHeight, want.height);
    // At width 5 a row has 15 bytes of colour and one of pad, a stride of 16.
    uint64_t stride = DibStride(want.width, 24);
    ASSERT_EQ(dib.size(), 40 + stride * want.height);
    for (int r = 0; r < want.height; ++r) {
        const uint8_t* got = dib.row(r);
        const uint8_t* rgb = PictureRow(want, want.height - 1 - r);
        for (int x = 0; x < want.width; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(got[3 * x + c], rgb[3 * x + 2 - c]) << "row " << r << " x " << x;
        // Colour ends at 3 * width, and the rest of the stride must be zero.
        for (uint64_t pad = 3 * want.width; pad < stride; ++pad)
            ASSERT_EQ(got[pad], 0) << "pad of row " << r;
    }
}

void Expect565Block(const LockedBlock& dib, const RgbImage& want) {
    ASSERT_EQ(dib.header().biBitCount, 16);
    ASSERT_EQ(dib.header().biWidth, want.width);
    ASSERT_EQ(dib.header().biHeight, want.height);
    uint64_t stride = DibStride(want.width, 16);
    // 52 bytes come before the rows here, 12 more than in the 24-bit block.
    ASSERT_EQ(dib.size(), 52 + stride * want.height);
    for (int r = 0; r < want.height; ++r) {
        const uint8_t* got = dib.row(r);
        const uint8_t* rgb = PictureRow(want, want.height - 1 - r);
        for (int x = 0; x < want.width; ++x) {
            // The word is put together low byte first, so the check does not depend on the byte
            // order of the machine.
            uint16_t pixel = static_cast<uint16_t>(got[2 * x] | got[2 * x + 1] << 8);
            ASSERT_EQ(pixel, Rgb565FromBgr(rgb[3 * x + 2], rgb[3 * x + 1], rgb[3 * x]))
                << "row " << r << " x " << x;
        }
        // Two bytes a pixel leave a pad only at odd widths: 5 pixels take 10 bytes of a 12-byte
        // row.
        if (want.width % 2) {
            ASSERT_EQ(got[2 * want.width] | got[2 * want.width + 1], 0) << "pad of row " << r;
        }
    }
}

class JpegWidths : public JpegFiles, public testing::WithParamInterface<int> {};

// The parameter is the width; the height stays 7, so a mix-up of the two shows in the header
// checks. The 16-bit result is compared for both the file and the memory loader, each in its own
// scope so that one block is gone before the next is made.
TEST_P(JpegWidths, BothDepthsMatchTheReferenceDecode) {
    Bytes jpeg = fixtures::EncodeJpeg(fixtures::PatternImage(GetParam(), 7));
    RgbImage want = fixtures::DecodeJpegRgb(jpeg);
    std::string path = write(jpeg);
    {
        LockedBlock dib(LoadJpegFile565(path.c_str()));
        ASSERT_TRUE(dib);
        Expect565Block(dib, want);
    }
    {
        LockedBlock dib(LoadJpeg565(jpeg.data(), static_cast<int32_t>(jpeg.size())));
        ASSERT_TRUE(dib);
        Expect565Block(dib, want);
    }
    LockedBlock dib(LoadJpegFile24(path.c_str()));
    ASSERT_TRUE(dib);
    ExpectBgrBlock(dib, want);
}

// Row ends of 3 x w bytes need pads of 1, 2, 3, 0, 1 bytes.
INSTANTIATE_TEST_SUITE_P(Widths, JpegWidths, testing::Values(1, 2, 3, 4, 5, 17, 64));

TEST_F(JpegFiles, TopRowOfThePictureEndsInTheLastBlockRow) {
    RgbImage picture{16, 16, Bytes(16 * 16 * 3, 0)};
    // 16 pixels x 8 rows x 3 channels are the first 384 bytes, the top half.
    for (int x = 0; x < 16 * 8 * 3; ++x)
        picture.rgb[x] = 255; // top half white, bottom half black
    std::string path = write(fixtures::EncodeJpeg(picture, 100));
    LockedBlock dib(LoadJpegFile565(path.c_str()));
    ASSERT_TRUE(dib);
    // u16 takes an offset from the start of the block, hence the subtraction of bytes().
    EXPECT_EQ(dib.u16(dib.row(15) - dib.bytes()), 0xFFFF);
    EXPECT_EQ(dib.u16(dib.row(0) - dib.bytes()), 0x0000);
    LockedBlock dib24(LoadJpegFile24(path.c_str()));
    ASSERT_TRUE(dib24);
    EXPECT_EQ(dib24.row(15)[0], 255);
    EXPECT_EQ(dib24.row(0)[0], 0);
}

TEST_F(JpegFiles, GreyFileGivesThreeEqualChannels) {
    Bytes jpeg = fixtures::EncodeJpeg(fixtures::PatternImage(13, 9), 90, true);
    RgbImage want = fixtures::DecodeJpegRgb(jpeg);
    std::string path = write(jpeg);
    LockedBlock dib24(LoadJpegFile24(path.c_str()));
    ASSERT_TRUE(dib24);
    ExpectBgrBlock(dib24, want);
    // The reference comparison would also pass if both decodes were tinted alike, so one pixel is
    // checked for equal channels on its own.
    EXPECT_EQ(dib24.row(3)[0], dib24.row(3)[1]);
    EXPECT_EQ(dib24.row(3)[1], dib24.row(3)[2]);
    LockedBlock dib(LoadJpegFile565(path.c_str()));
    ASSERT_TRUE(dib);
    Expect565Block(dib, want);
}

TEST_F(JpegFiles, LargePictureDecodes) {
    // 4000 x 3000: 36 MB of BGR rows, a 24 MB block.
    RgbImage picture{4000, 3000, Bytes(size_t{4000} * 3000 * 3, 0)};
    // White lines at rows 0, 500 and so on up to 2500 have no mirror image among themselves: row
    // 500 lands in block row 2499, so a picture left upside down would fail.
    for (int y = 0; y < picture.height; y += 500)
        for (int x = 0; x < picture.width; ++x)
            picture.set(x, y, 255, 255, 255);
    Bytes jpeg = fixtures::EncodeJpeg(picture, 75);
    RgbImage want = fixtures::DecodeJpegRgb(jpeg);
    LockedBlock dib(LoadJpeg565(jpeg.data(), static_cast<int32_t>(jpeg.size())));
    ASSERT_TRUE(dib);
    Expect565Block(dib, want);
    LockedBlock dib24(LoadJpegFile24(write(jpeg).c_str()));
    ASSERT_TRUE(dib24);
    ExpectBgrBlock(dib24, want);
}

TEST_F(JpegFiles, WhatIsNoJpegGivesNull) {
    Bytes garbage(500, 0x5A);
    std::string garbagePath = write(garbage);
    std::string emptyPath = write({});
    EXPECT_EQ(LoadJpeg565(garbage.data(), 0), nullptr); // size 0: nothing to read
    EXPECT_EQ(LoadJpeg565(garbage.data(), static_cast<int32_t>(garbage.size())), nullptr);
    // A null pointer with a size above zero must be refused before any byte is read.
    EXPECT_EQ(LoadJpeg565(nullptr, 10), nullptr);
    EXPECT_EQ(LoadJpegFile565(garbagePath.c_str()), nullptr);
    EXPECT_EQ(LoadJpegFile24(garbagePath.c_str()), nullptr);
    EXPECT_EQ(LoadJpegFile565(emptyPath.c_str()), nullptr);
    EXPECT_EQ(LoadJpegFile24(emptyPath.c_str()), nullptr);
    fixtures::TempDir dir;
    EXPECT_EQ(LoadJpegFile565(dir.file("missing.jpg").c_str()), nullptr);
    EXPECT_EQ(LoadJpegFile24(dir.file("missing.jpg").c_str()), nullptr);
}

// The same cut bytes go to both depths: 16 bits gives null from file and memory alike, while 24
// bits keeps the rows decoded before the cut.
TEST_F(JpegFiles, TruncatedFileFailsAt16BitsAndGivesBlackMissingRowsAt24) {
    Bytes cut = fixtures::CutInsideFirstScan(fixtures::EncodeJpeg(fixtures::PatternImage(64, 64)));
    std::string path = write(cut);
    EXPECT_EQ(LoadJpegFile565(path.c_str()), nullptr);
    EXPECT_EQ(LoadJpeg565(cut.data(), static_cast<int32_t>(cut.size())), nullptr);
    LockedBlock dib(LoadJpegFile24(path.c_str()));
    ASSERT_TRUE(dib);
    // The top row is decoded; the bottom one, past the cut, stays black.
    fixtures::RgbImage want = fixtures::DecodeJpegRgb(cut);
    for (int x = 0; x < 64 * 3; ++x) {
        // The index swaps red and blue within a pixel: x = 3 reads 3 + 2 - 0 = 5, and x = 5 reads
        // 3 + 2 - 2 = 3.
        ASSERT_EQ(dib.row(63)[x], want.rgb[x / 3 * 3 + 2 - x % 3]) << x;
        ASSERT_EQ(dib.row(0)[x], 0) << x;
    }
}

TEST_F(JpegFiles, CorruptEntropyDataFailsAt16Bits) {
    Bytes jpeg = fixtures::EncodeJpeg(fixtures::PatternImage(64, 64));
    // Markers in the middle of the scan cut the data segment short.
    for (size_t i = jpeg.size() / 2; i < jpeg.size() / 2 + 64; i += 2) {
        jpeg[i] = 0xFF;
        // i moves by 2, so the code rises by one each time and wraps from 0xD7 to 0xD0, for 32
        // markers in all.
        jpeg[i + 1] = 0xD0 + (i / 2) % 8;
    }
    EXPECT_EQ(LoadJpeg565(jpeg.data(), static_cast<int32_t>(jpeg.size())), nullptr);
    LockedBlock dib(LoadJpegFile24(write(jpeg).c_str()));
    // Only the presence of a block is asked for; its pixels are left open.
    EXPECT_TRUE(dib);
}

TEST_F(JpegFiles, FourComponentFileHasNoConversion) {
    Bytes cmyk = fixtures::EncodeCmykJpeg(8, 4);
    EXPECT_EQ(LoadJpeg565(cmyk.data(), static_cast<int32_t>(cmyk.size())), nullptr);
    // The 24-bit path does not look at the decoding result: the block stays black.
    LockedBlock dib(LoadJpegFile24(write(cmyk).c_str()));
    ASSERT_TRUE(dib);
    // The header still carries the size of the picture, though no pixel was converted.
    EXPECT_EQ(dib.header().biWidth, 8);
    for (uint64_t i = 40; i < dib.size(); ++i)
        ASSERT_EQ(dib.bytes()[i], 0) << i;
}

} // namespace
