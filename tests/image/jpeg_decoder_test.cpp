/*
 * Drives a decoder whose calls share one JPEG_CORE_PROPERTIES record, which carries the source,
 * the picture's size and the layout of the output. The fixture initialises the record before each
 * test and frees it afterwards. In between, a test points it at bytes or a file, usually reads the
 * parameters, describes its output rows and then reads the whole image into them. Pixels are
 * compared with a reference decode, and refusals by their exact error code.
 */
#include "image/jpeg_decoder.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/jpeg_reference.h"

namespace {

using fixtures::Bytes;

// One record through ijlInit and ijlFree.
class Decoder : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test reads through a record
    // that was not initialised.
    void SetUp() override { ASSERT_EQ(ijlInit(&p), IJL_OK); }
    void TearDown() override { EXPECT_EQ(ijlFree(&p), IJL_OK); }

    // The record borrows the vector's storage, so the vector must outlive the reads and must not
    // be resized meanwhile.
    void useMemory(const Bytes& bytes) {
        p.JPGBytes = bytes.data();
        p.JPGSizeBytes = static_cast<uint32_t>(bytes.size());
    }
    // BGR output in `rows` for a w x h picture with 3-byte pixels and `pad`.
    void setOutput(std::vector<uint8_t>& rows, int w, int h, int pad, bool bottomUp) {
        // The 0xEE fill lets a test tell untouched bytes from written ones. The vector may
        // reallocate here, so its pointer is taken afterwards.
        rows.assign(static_cast<size_t>(3 * w + pad) * h, 0xEE);
        p.DIBBytes = rows.data();
        p.DIBWidth = w;
        // A negative height asks for bottom-up rows: the first row in memory is then the last of
        // the picture.
        p.DIBHeight = bottomUp ? -h : h;
        p.DIBPadBytes = pad;
        p.DIBChannels = 3;
        p.DIBColor = IJL_BGR;
        // Depends on JPGChannels, so a parameter read, or setting the field by hand, has to come
        // before this call.
        p.JPGColor = p.JPGChannels == 1 ? IJL_G : IJL_YCBCR;
    }

    JPEG_CORE_PROPERTIES p{};
};

TEST_F(Decoder, ParameterReadGivesSizeAndComponents) {
    Bytes colour = fixtures::EncodeJpeg(fixtures::PatternImage(21, 6));
    useMemory(colour);
    ASSERT_EQ(ijlRead(&p, IJL_JBUFF_READPARAMS), IJL_OK);
    EXPECT_EQ(p.JPGWidth, 21);
    EXPECT_EQ(p.JPGHeight, 6);
    EXPECT_EQ(p.JPGChannels, 3);

    fixtures::TempDir dir;
    std::string path = dir.file("grey.jpg");
    fixtures::WriteFileBytes(path, fixtures::EncodeJpeg(fixtures::PatternImage(5, 8), 90, true));
    // The record still points at the colour picture's bytes, so getting 5 x 8 with one channel
    // shows that the read type picks the source.
    p.JPGFile = path.c_str();
    ASSERT_EQ(ijlRead(&p, IJL_JFILE_READPARAMS), IJL_OK);
    EXPECT_EQ(p.JPGWidth, 5);
    EXPECT_EQ(p.JPGHeight, 8);
    EXPECT_EQ(p.JPGChannels, 1);
}

TEST_F(Decoder, RowsGoTopDownOrBottomUpWithPadLeftAlone) {
    Bytes jpeg = fixtures::EncodeJpeg(fixtures::PatternImage(3, 4));
    fixtures::RgbImage want = fixtures::DecodeJpegRgb(jpeg);
    useMemory(jpeg);
    ASSERT_EQ(ijlRead(&p, IJL_JBUFF_READPARAMS), IJL_OK);
    for (bool bottomUp : {false, true}) {
        std::vector<uint8_t> rows;
        setOutput(rows, 3, 4, 5, bottomUp);
        ASSERT_EQ(ijlRead(&p, IJL_JBUFF_READWHOLEIMAGE), IJL_OK);
        for (int y = 0; y < 4; ++y) {
            // A row takes 3 * 3 + 5 = 14 bytes. Bottom-up, picture row 0 therefore starts at byte
            // 42.
            const uint8_t* row = &rows[(bottomUp ? 3 - y : y) * 14];
            // The reference is RGB and the output BGR, so the index is mirrored within each pixel:
            // byte 3, the blue of pixel 1, is compared with reference byte 5 of the same row.
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(row[i], want.rgb[y * 9 + (i / 3) * 3 + 2 - i % 3]) << y << " " << i;
            for (int i = 9; i < 14; ++i)
                EXPECT_EQ(row[i], 0xEE);
        }
    }
}

TEST_F(Decoder, WholeImageReadNeedsNoParameterReadFirst) {
    Bytes jpeg = fixtures::EncodeJpeg(fixtures::PatternImage(4, 4));
    useMemory(jpeg);
    // These fields stand in for the parameter read; setOutput needs the channel count.
    p.JPGWidth = 4;
    p.JPGHeight = 4;
    p.JPGChannels = 3;
    std::vector<uint8_t> rows;
    setOutput(rows, 4, 4, 0, true);
    EXPECT_EQ(ijlRead(&p, IJL_JBUFF_READWHOLEIMAGE), IJL_OK);
}

TEST_F(Decoder, OutputThatDoesNotFitThePictureIsRefused) {
    Bytes jpeg = fixtures::EncodeJpeg(fixtures::PatternImage(4, 4));
    useMemory(jpeg);
    ASSERT_EQ(ijlRead(&p, IJL_JBUFF_READPARAMS), IJL_OK);
    std::vector<uint8_t> rows;
    struct Change {
        const char* what;
        void (*apply)(JPEG_CORE_PROPERTIES&);
        IJLERR result;
    };
    // Output geometry that does not fit gives IJL_BAD_PARAMETER, and a colour layout the decoder
    // does not convert gives IJL_UNSUPPORTED_CONVERSION.
    const Change changes[] = {
        {"width", [](JPEG_CORE_PROPERTIES& q) { q.DIBWidth = 5; }, IJL_BAD_PARAMETER},
        {"height", [](JPEG_CORE_PROPERTIES& q) { q.DIBHeight = -3; }, IJL_BAD_PARAMETER},
        {"pad", [](JPEG_CORE_PROPERTIES& q) { q.DIBPadBytes = -1; }, IJL_BAD_PARAMETER},
        {"no rows", [](JPEG_CORE_PROPERTIES& q) { q.DIBBytes = nullptr; }, IJL_BAD_PARAMETER},
        {"grey stated", [](JPEG_CORE_PROPERTIES& q) { q.JPGColor = IJL_G; },
         IJL_UNSUPPORTED_CONVERSION},
        {"other colour", [](JPEG_CORE_PROPERTIES& q) { q.DIBColor = IJL_OTHER; },
         IJL_UNSUPPORTED_CONVERSION},
        {"four channels", [](JPEG_CORE_PROPERTIES& q) { q.DIBChannels = 4; },
         IJL_UNSUPPORTED_CONVERSION},
    };
    for (const Change& change : changes) {
        // Restores every field the changes touch, so each case differs from a fitting output in
        // one field only.
        setOutput(rows, 4, 4, 0, true);
        change.apply(p);
        EXPECT_EQ(ijlRead(&p, IJL_JBUFF_READWHOLEIMAGE), change.result) << change.what;
    }
}

TEST_F(Decoder, BadSourcesFail) {
    Bytes garbage(100, 0x33);
    useMemory(garbage);
    EXPECT_EQ(ijlRead(&p, IJL_JBUFF_READPARAMS), IJL_INVALID_JPEG);
    // An empty source with a valid pointer counts as a bad JPEG, while the null pointer below
    // counts as a bad parameter.
    p.JPGSizeBytes = 0;
    EXPECT_EQ(ijlRead(&p, IJL_JBUFF_READPARAMS), IJL_INVALID_JPEG);
    p.JPGBytes = nullptr;
    EXPECT_EQ(ijlRead(&p, IJL_JBUFF_READPARAMS), IJL_BAD_PARAMETER);
    EXPECT_EQ(ijlRead(&p, IJL_JFILE_READPARAMS), IJL_BAD_PARAMETER); // no JPGFile
    fixtures::TempDir dir;
    std::string missing = dir.file("missing.jpg");
    p.JPGFile = missing.c_str();
    EXPECT_EQ(ijlRead(&p, IJL_JFILE_READPARAMS), IJL_FILE_ERROR);
    EXPECT_EQ(ijlRead(&p, static_cast<IJLIOTYPE>(7)), IJL_BAD_PARAMETER);
}

TEST_F(Decoder, TruncatedStreamStopsAtTheDamage) {
    // Cut about half-way down the picture.
    Bytes cut = fixtures::CutInsideFirstScan(fixtures::EncodeJpeg(fixtures::PatternImage(32, 64)));
    useMemory(cut);
    ASSERT_EQ(ijlRead(&p, IJL_JBUFF_READPARAMS), IJL_OK);
    // Rows before the damage are written, the others keep what was there.
    std::vector<uint8_t> rows[2];
    // The same data is decoded over 0x00 and then over 0xFF. A byte that comes out equal in both
    // runs must have been written by the decoder, and one that differs was left alone.
    for (uint8_t fill : {0, 1}) {
        setOutput(rows[fill], 32, 64, 0, false);
        std::fill(rows[fill].begin(), rows[fill].end(), fill ? 0xFF : 0x00);
        EXPECT_EQ(ijlRead(&p, IJL_JBUFF_READWHOLEIMAGE), IJL_DAMAGED_DATA);
    }
    const size_t rowBytes = 32 * 3;
    // Eight rows of 96 bytes, 768 in all, must not depend on the fill.
    EXPECT_TRUE(std::equal(rows[0].begin(), rows[0].begin() + 8 * rowBytes, rows[1].begin()))
        << "the first rows were decoded";
    EXPECT_TRUE(std::all_of(rows[1].end() - rowBytes, rows[1].end(), [](uint8_t b) {
        return b == 0xFF;
    })) << "the last row was made up";
}

TEST_F(Decoder, ProgressiveFilesWithMoreScansThanAnyEncoderWritesAreRefused) {
    struct Case {
        int passes;
        IJLERR expected;
    } cases[] = {{7, IJL_OK} /* 442 scans */, {9, IJL_INVALID_JPEG} /* 568 scans */};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passes);
        Bytes jpeg = fixtures::EncodeManyScanJpeg(16, 16, c.passes);
        useMemory(jpeg);
        // The parameter read accepts both files; the one with too many scans is refused only when
        // the whole image is read.
        ASSERT_EQ(ijlRead(&p, IJL_JBUFF_READPARAMS), IJL_OK);
        std::vector<uint8_t> rows;
        setOutput(rows, 16, 16, 0, true);
        EXPECT_EQ(ijlRead(&p, IJL_JBUFF_READWHOLEIMAGE), c.expected);
    }
}

// Uses a record of its own because the fixture would already have initialised it.
TEST(DecoderRecord, ReadsAndFreeNeedAnInitialisedRecord) {
    JPEG_CORE_PROPERTIES p{};
    EXPECT_EQ(ijlRead(&p, IJL_JBUFF_READPARAMS), IJL_NOT_INITIALIZED);
    EXPECT_EQ(ijlFree(&p), IJL_NOT_INITIALIZED);
    ASSERT_EQ(ijlInit(&p), IJL_OK);
    EXPECT_EQ(p.DIBChannels, 3);
    EXPECT_EQ(p.DIBColor, IJL_BGR);
    EXPECT_EQ(ijlInit(&p), IJL_NOT_INITIALIZED); // already in use
    // Succeeds although the second ijlInit was refused, so that refusal left the record usable.
    EXPECT_EQ(ijlFree(&p), IJL_OK);
    EXPECT_EQ(p.state, nullptr);
    EXPECT_EQ(ijlInit(nullptr), IJL_NOT_INITIALIZED);
}

} // namespace
