// Damaged JPEG files, each made in code, with what libjpeg says of it and
// what the image layer must make of it: any warning but a harmless one fails
// the 16-bit decode, and the 24-bit block keeps only the rows decoded before
// the first damage (the rest stay black, never made up from corrupt data).
#include <cctype>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
// jpeglib.h first: jerror.h names the arithmetic-coding warning only when
// jconfig.h says the library has arithmetic coding.
#include <jpeglib.h>

#include <jerror.h>

#include "image/jpeg.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/jpeg_encoder.h"
#include "tests/fixtures/jpeg_reference.h"
#include "tests/image/block_view.h"
#include "tests/image/jpeg_surgery.h"

namespace {

using fixtures::Bytes;
using surgery::Span;

constexpr int kWidth = 48;
constexpr int kHeight = 64;

Bytes Encode(const std::function<void(jpeg_compress_struct&)>& configure) {
    static const fixtures::RgbImage picture = fixtures::PatternImage(kWidth, kHeight, 5);
    fixtures::JpegEncoding encoding;
    encoding.width = kWidth;
    encoding.height = kHeight;
    encoding.configure = configure;
    encoding.row = [](int y) { return &picture.rgb[static_cast<size_t>(y) * kWidth * 3]; };
    return fixtures::CompressJpeg(encoding);
}

Bytes Baseline() {
    return Encode([](jpeg_compress_struct& c) { jpeg_set_quality(&c, 90, TRUE); });
}

Bytes WithRestarts() {
    return Encode([](jpeg_compress_struct& c) { c.restart_in_rows = 1; });
}

Bytes Arithmetic() {
    return Encode([](jpeg_compress_struct& c) { c.arith_code = TRUE; });
}

Bytes Progressive() {
    return Encode([](jpeg_compress_struct& c) { jpeg_simple_progression(&c); });
}

// Offsets inside the first scan, away from its ends.
Span MiddleOfScan(const Bytes& jpeg) {
    Span scan = surgery::ScanData(jpeg);
    size_t quarter = (scan.end - scan.begin) / 4;
    return {scan.begin + quarter, scan.end - quarter};
}

void FlipLowBit(Bytes& b, size_t at) {
    if (b[at] != 0xFF && b[at] != 0xFE)
        b[at] ^= 0x01;
}

Bytes Found(const Bytes& jpeg, Span where, const std::function<void(Bytes&, size_t)>& damage,
            std::vector<int> warnings) {
    std::optional<Bytes> found = surgery::FirstDamage(jpeg, where, damage, warnings);
    if (!found)
        throw std::runtime_error("no damage of the wanted kind found");
    return *found;
}

Bytes BadHuffmanCode() {
    Bytes jpeg = Baseline();
    // Sixteen one bits are no code of the standard tables.
    auto ones = [](Bytes& b, size_t at) { b.insert(b.begin() + at, {0xFF, 0x00, 0xFF, 0x00}); };
    return Found(jpeg, MiddleOfScan(jpeg), ones, {JWRN_HUFF_BAD_CODE});
}

// A flip that leaves every code valid but ends the scan's codes early: the
// picture is wrong and only the bytes left over show it.
Bytes FlipSeenOnlyAsExtraneousBytes() {
    Bytes jpeg = Baseline();
    return Found(jpeg, MiddleOfScan(jpeg), FlipLowBit, {JWRN_EXTRANEOUS_DATA});
}

Bytes BytesBeforeEndOfImage() {
    Bytes jpeg = Baseline();
    jpeg.insert(jpeg.end() - 2, {0x12, 0x34, 0x56});
    return jpeg;
}

Bytes CutInsideScan() {
    return fixtures::CutInsideFirstScan(Baseline());
}

Bytes NoEndOfImage() {
    Bytes jpeg = Baseline();
    jpeg.resize(jpeg.size() - 2);
    return jpeg;
}

// A progressive file that stops after a whole scan: the refinements are lost.
Bytes ProgressiveCutBetweenScans() {
    Bytes jpeg = Progressive();
    jpeg.resize(*surgery::FindMarker(jpeg, 0xDA, 3));
    return jpeg;
}

// The third restart marker renumbered four ahead: libjpeg gives up the
// expected one and resynchronises.
Bytes LostRestartMarker() {
    Bytes jpeg = WithRestarts();
    Span scan = surgery::ScanData(jpeg);
    int seen = 0;
    for (size_t i = scan.begin; i + 1 < scan.end; ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] >= 0xD0 && jpeg[i + 1] <= 0xD7 && ++seen == 3) {
            jpeg[i + 1] = static_cast<uint8_t>(0xD0 + (jpeg[i + 1] - 0xD0 + 4) % 8);
            return jpeg;
        }
    throw std::runtime_error("too few restart markers");
}

// After a bad code the arithmetic decoder reads no further, so the rest of
// the scan is left over as well.
Bytes BadArithmeticCode() {
    Bytes jpeg = Arithmetic();
    return Found(jpeg, MiddleOfScan(jpeg), FlipLowBit, {JWRN_ARITH_BAD_CODE, JWRN_EXTRANEOUS_DATA});
}

Bytes ArithmeticFlipSeenOnlyAsExtraneousBytes() {
    Bytes jpeg = Arithmetic();
    return Found(jpeg, MiddleOfScan(jpeg), FlipLowBit, {JWRN_EXTRANEOUS_DATA});
}

Bytes ArithmeticCut() {
    Bytes jpeg = Arithmetic();
    Span scan = surgery::ScanData(jpeg);
    jpeg.resize((scan.begin + scan.end) / 2);
    return jpeg;
}

// Spectral selection 0..62 in a sequential scan (the byte after the
// component list of the scan header).
Bytes WithScanEnd(Bytes jpeg, uint8_t spectralEnd) {
    size_t sos = *surgery::FindMarker(jpeg, 0xDA);
    int components = jpeg[sos + 4];
    jpeg[sos + 5 + 2 * components + 1] = spectralEnd;
    return jpeg;
}

// A refinement scan that claims a point transform no earlier scan used.
Bytes InconsistentProgression() {
    Bytes jpeg = Progressive();
    for (int n = 0;; ++n) {
        std::optional<size_t> sos = surgery::FindMarker(jpeg, 0xDA, n);
        if (!sos)
            throw std::runtime_error("no refinement scan");
        int components = jpeg[*sos + 4];
        uint8_t& approximation = jpeg[*sos + 5 + 2 * components + 2];
        if (approximation >> 4 != 0) { // Ah: a refinement; Al must stay Ah - 1
            approximation = static_cast<uint8_t>(approximation + 0x11);
            return jpeg;
        }
    }
}

Bytes UnknownJfifVersion() {
    Bytes jpeg = Baseline();
    size_t app0 = *surgery::FindMarker(jpeg, 0xE0);
    jpeg[app0 + 9] = 2; // major version, after the length and "JFIF\0"
    return jpeg;
}

// An Adobe marker, in place of the JFIF one (which would decide the colours
// first), whose colour transform code is none libjpeg knows: the colours are
// a guess.
Bytes UnknownAdobeTransform() {
    Bytes jpeg = Baseline();
    size_t app0 = *surgery::FindMarker(jpeg, 0xE0);
    jpeg.erase(jpeg.begin() + app0,
               jpeg.begin() + app0 + 2 + (jpeg[app0 + 2] << 8 | jpeg[app0 + 3]));
    const Bytes adobe = {0xFF, 0xEE, 0x00, 0x0E, 'A',  'd',  'o',  'b',
                         'e',  0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x07};
    jpeg.insert(jpeg.begin() + 2, adobe.begin(), adobe.end());
    return jpeg;
}

// What the 24-bit block holds.
enum class Rows {
    All,       // every row, as libjpeg decodes these bytes
    UpToDamage // the rows before the damage as libjpeg decodes them, then black
};

struct DamageCase {
    const char* name;
    Bytes (*make)();
    std::vector<int> libjpegWarnings; // distinct codes, in order
    bool accepted;                    // the 16-bit decoders give a block
    Rows rows24;
};

const DamageCase kCases[] = {
    {"intact baseline", Baseline, {}, true, Rows::All},
    {"intact arithmetic", Arithmetic, {}, true, Rows::All},
    {"intact progressive", Progressive, {}, true, Rows::All},
    {"unknown JFIF version", UnknownJfifVersion, {JWRN_JFIF_MAJOR}, true, Rows::All},
    {"flip: bad Huffman code", BadHuffmanCode, {JWRN_HUFF_BAD_CODE}, false, Rows::UpToDamage},
    {"flip: only extraneous bytes",
     FlipSeenOnlyAsExtraneousBytes,
     {JWRN_EXTRANEOUS_DATA},
     false,
     Rows::All},
    {"extraneous bytes before the end",
     BytesBeforeEndOfImage,
     {JWRN_EXTRANEOUS_DATA},
     false,
     Rows::All},
    {"cut inside the scan",
     CutInsideScan,
     {JWRN_JPEG_EOF, JWRN_HIT_MARKER},
     false,
     Rows::UpToDamage},
    // The decoder reads ahead for its last codes, so the end shows before the
    // last rows are out.
    {"no end-of-image marker", NoEndOfImage, {JWRN_JPEG_EOF}, false, Rows::UpToDamage},
    {"progressive, cut between scans",
     ProgressiveCutBetweenScans,
     {JWRN_JPEG_EOF},
     false,
     Rows::UpToDamage},
    {"restart marker lost", LostRestartMarker, {JWRN_MUST_RESYNC}, false, Rows::UpToDamage},
    {"arithmetic: bad code",
     BadArithmeticCode,
     {JWRN_ARITH_BAD_CODE, JWRN_EXTRANEOUS_DATA},
     false,
     Rows::UpToDamage},
    {"arithmetic: flip, only extraneous bytes",
     ArithmeticFlipSeenOnlyAsExtraneousBytes,
     {JWRN_EXTRANEOUS_DATA},
     false,
     Rows::All},
    {"arithmetic: cut", ArithmeticCut, {JWRN_JPEG_EOF}, false, Rows::UpToDamage},
    {"bad scan parameters",
     [] { return WithScanEnd(Baseline(), 62); },
     {JWRN_NOT_SEQUENTIAL},
     false,
     Rows::UpToDamage},
    {"arithmetic: bad scan parameters",
     [] { return WithScanEnd(Arithmetic(), 62); },
     {JWRN_NOT_SEQUENTIAL},
     false,
     Rows::UpToDamage},
    {"inconsistent progression",
     InconsistentProgression,
     {JWRN_BOGUS_PROGRESSION},
     false,
     Rows::UpToDamage},
    {"unknown Adobe transform", UnknownAdobeTransform, {JWRN_ADOBE_XFORM}, false, Rows::UpToDamage},
};

bool RowIsZero(const uint8_t* row, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i)
        if (row[i] != 0)
            return false;
    return true;
}

bool RowMatches(const uint8_t* row, const fixtures::RgbImage& want, int y) {
    const uint8_t* rgb = &want.rgb[static_cast<size_t>(y) * want.width * 3];
    for (int x = 0; x < want.width; ++x)
        for (int c = 0; c < 3; ++c)
            if (row[3 * x + c] != rgb[3 * x + 2 - c])
                return false;
    return true;
}

// Picture rows top-down: libjpeg's rows up to some row, then only black ones
// (for damage; at least the last row is black) or libjpeg's rows throughout.
void ExpectRows24(const LockedBlock& dib, const Bytes& jpeg, Rows rows) {
    fixtures::RgbImage want = fixtures::DecodeJpegRgb(jpeg);
    int y = 0;
    auto blockRow = [&](int pictureRow) { return dib.row(kHeight - 1 - pictureRow); };
    while (y < kHeight && RowMatches(blockRow(y), want, y))
        ++y;
    if (rows == Rows::All) {
        EXPECT_EQ(y, kHeight) << "first row unlike libjpeg's";
        return;
    }
    EXPECT_LT(y, kHeight) << "rows after the damage were decoded";
    for (; y < kHeight; ++y)
        ASSERT_TRUE(RowIsZero(blockRow(y), 3 * kWidth)) << "picture row " << y;
}

class DamagedJpeg : public testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override { m_blocksBefore = MemLiveBlockCount(); }
    void TearDown() override { EXPECT_EQ(MemLiveBlockCount(), m_blocksBefore) << "leaked blocks"; }

    fixtures::TempDir m_dir;

private:
    size_t m_blocksBefore = 0;
};

TEST_P(DamagedJpeg, FailsAt16BitsAndKeepsOnlyUndamagedRowsAt24) {
    const DamageCase& c = GetParam();
    Bytes jpeg = c.make();
    // The fixture is the damage it claims to be, and nothing more.
    surgery::LibjpegReport report = surgery::ReportOf(jpeg);
    ASSERT_FALSE(report.failed);
    ASSERT_EQ(surgery::DistinctWarnings(report), c.libjpegWarnings);

    std::string path = m_dir.file("view.jpg");
    fixtures::WriteFileBytes(path, jpeg);
    MemHandle fromMemory = LoadJpeg565(jpeg.data(), static_cast<int32_t>(jpeg.size()));
    MemHandle fromFile = LoadJpegFile565(path.c_str());
    EXPECT_EQ(fromMemory != nullptr, c.accepted);
    EXPECT_EQ(fromFile != nullptr, c.accepted);
    FreeDib(fromMemory);
    FreeDib(fromFile);

    LockedBlock dib(LoadJpegFile24(path.c_str()));
    ASSERT_TRUE(dib);
    ExpectRows24(dib, jpeg, c.rows24);
}

std::string CaseName(const testing::TestParamInfo<DamageCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedJpeg, testing::ValuesIn(kCases), CaseName);

} // namespace
