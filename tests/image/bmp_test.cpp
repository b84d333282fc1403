/*
 * Checks how BMP files become DIB blocks. A test describes a file in a BmpLayout, MakeBmp turns it
 * into bytes, and the fixture writes them to a temporary file and reads them back with ReadBmp or
 * LoadBmpFile. LockedBlock then gives access to the header, colour table and rows and frees the
 * block when the test body ends, before TearDown compares the live block count. The last tests
 * also record cursor changes through a hook into a global list.
 */
#include "image/bmp.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cursor.h"
#include "tests/fixtures/bmp_builder.h"
#include "tests/fixtures/fixtures.h"
#include "tests/image/block_view.h"
#include "tests/image/memory_seams.h"

namespace {

using fixtures::BmpLayout;
using fixtures::Bytes;

// Row bytes 1, 2, 3, ... so that every byte shows where it came from.
Bytes CountingRows(size_t count) {
    Bytes rows(count);
    // Values wrap at a byte: index 254 holds 255, index 255 holds 0 and index 256 holds 1 again.
    for (size_t i = 0; i < count; ++i)
        rows[i] = static_cast<uint8_t>(i + 1);
    return rows;
}

// Sets only the size and the rows; depth, colour count and image size stay at the layout's
// defaults. Width 9 needs 36 bits, so 5 bytes padded to a stride of 8, and three rows take 24
// bytes.
BmpLayout Mask4(int32_t width, int32_t height) {
    BmpLayout l;
    l.width = width;
    l.height = height;
    l.rows = CountingRows(DibStride(static_cast<uint32_t>(width), 4) * height);
    return l;
}

class BmpFiles : public testing::Test {
protected:
    void SetUp() override { m_blocksBefore = MemLiveBlockCount(); }
    void TearDown() override { EXPECT_EQ(MemLiveBlockCount(), m_blocksBefore) << "leaked blocks"; }

    std::string write(const Bytes& bytes) {
        // The counter gives each file its own name, so a test can write several without
        // overwriting an earlier one.
        std::string path = m_dir.file("mask" + std::to_string(m_files++) + ".bmp");
        fixtures::WriteFileBytes(path, bytes);
        return path;
    }
    // Null means that the file could not be opened or that the reader refused it. Otherwise the
    // caller owns the block and must free it, usually through LockedBlock.
    MemHandle read(const Bytes& bytes) {
        ScopedFile file(FileOpenRead(write(bytes).c_str(), FileSharing::Read));
        return file.valid() ? ReadBmp(file.get()) : nullptr;
    }

private:
    fixtures::TempDir m_dir;
    size_t m_blocksBefore = 0;
    int m_files = 0;
};

// The table starts right after the 40-byte header, so entry 15 is at byte 100. A failed ASSERT
// leaves this helper only, not the calling test.
void ExpectColorTable(const LockedBlock& dib, uint32_t entries) {
    for (uint32_t i = 0; i < entries; ++i)
        ASSERT_EQ(dib.u32(40 + 4 * i), fixtures::BmpColorEntry(i)) << "entry " << i;
}

// Compares just as many bytes as `rows` holds, so a test can pass a shorter prefix; the block must
// have at least that many pixel bytes.
void ExpectRows(const LockedBlock& dib, const Bytes& rows) {
    const uint8_t* bits = DibBits(dib.bytes());
    for (size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(bits[i], rows[i]) << "pixel byte " << i;
}

TEST_F(BmpFiles, FourBitMaskGetsItsCountsFilledIn) {
    BmpLayout l = Mask4(9, 3); // stride 8
    l.gap = 6;                 // rows found through bfOffBits, not after the table
    LockedBlock dib(read(fixtures::MakeBmp(l)));
    ASSERT_TRUE(dib);
    const BITMAPINFOHEADER h = dib.header();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 9);
    EXPECT_EQ(h.biHeight, 3);
    EXPECT_EQ(h.biBitCount, 4);
    EXPECT_EQ(h.biClrUsed, 16u);
    EXPECT_EQ(h.biSizeImage, 24u);
    // Header, 16 colours of 4 bytes and three rows of 8 bytes: 128 in all.
    EXPECT_EQ(dib.size(), 40u + 64 + 24);
    ExpectColorTable(dib, 16);
    ExpectRows(dib, l.rows);
}

TEST_F(BmpFiles, ZeroOffsetTakesRowsStraightAfterTheTable) {
    BmpLayout l = Mask4(4, 2);
    // The rows start at byte 14 + 40 + 64 = 118. An offset of zero taken literally would read the
    // file header as pixels.
    l.zeroOffBits = true;
    LockedBlock dib(read(fixtures::MakeBmp(l)));
    ASSERT_TRUE(dib);
    ExpectRows(dib, l.rows);
}

TEST_F(BmpFiles, GivenColourCountIsKeptAndImageSizeLoweredToTheRows) {
    BmpLayout l = Mask4(8, 2);
    l.clrUsed = 5;
    l.colorEntries = 5;
    l.sizeImage = 8 + 16; // more than the rows need: bytes past the rows are no pixels
    l.rows = CountingRows(24);
    LockedBlock dib(read(fixtures::MakeBmp(l)));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.header().biClrUsed, 5u);
    // Two rows of stride 4 make 8 bytes, so the other 16 that the file declares and holds are
    // dropped.
    EXPECT_EQ(dib.header().biSizeImage, 8u);
    EXPECT_EQ(dib.size(), 40u + 20 + 8);
    EXPECT_EQ(DibBits(dib.bytes()) - dib.bytes(), 40 + 20);
    ExpectColorTable(dib, 5);
    ExpectRows(dib, Bytes(l.rows.begin(), l.rows.begin() + 8));
}

TEST_F(BmpFiles, HugeImageSizeMakesNoHugeBlock) {
    BmpLayout l = Mask4(4, 2);
    l.sizeImage = 0xFFFFFF00;
    LockedBlock dib(read(fixtures::MakeBmp(l)));
    ASSERT_TRUE(dib);
    // The size comes from the rows, two of 4 bytes, and not from the declared value.
    EXPECT_EQ(dib.header().biSizeImage, 8u);
    EXPECT_EQ(dib.size(), 40u + 64 + 8);
}

TEST_F(BmpFiles, TwentyFourBitsTakeTheColourTableTheyDeclare) {
    BmpLayout l;
    l.width = 2; // stride 8
    l.height = 2;
    l.bitCount = 24;
    l.clrUsed = 3;
    l.colorEntries = 3;
    l.zeroOffBits = true; // the rows are found only by skipping the declared table
    // The pixels begin at 14 + 40 + 12 = 66; reading from byte 54 would deliver colour entries as
    // the first pixels.
    l.rows = CountingRows(16);
    LockedBlock dib(read(fixtures::MakeBmp(l)));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.header().biClrUsed, 3u);
    EXPECT_EQ(dib.size(), 40u + 12 + 16);
    EXPECT_EQ(DibBits(dib.bytes()) - dib.bytes(), 40 + 12);
    ExpectColorTable(dib, 3);
    ExpectRows(dib, l.rows);
}

TEST_F(BmpFiles, TooSmallImageSizeIsRaisedToTheRows) {
    // Whoever walks stride x height bytes must stay inside the block.
    BmpLayout l = Mask4(8, 4);
    // Less than the 16 bytes that four rows of stride 4 need; a block sized by it would end 12
    // bytes too early.
    l.sizeImage = 4;
    LockedBlock dib(read(fixtures::MakeBmp(l)));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.header().biSizeImage, 16u);
    EXPECT_EQ(dib.size(), 40u + 64 + 16);
    ExpectRows(dib, l.rows);
}

TEST_F(BmpFiles, FileEndingInsideThePixelsStillGivesABlock) {
    BmpLayout l = Mask4(16, 8); // 64 bytes of rows
    Bytes bytes = fixtures::MakeBmp(l);
    // Leaves 24 of the 64 pixel bytes, the first three rows of stride 8. The block still has room
    // for all eight rows.
    bytes.resize(bytes.size() - 40);
    LockedBlock dib(read(bytes));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.header().biSizeImage, 64u);
    EXPECT_EQ(dib.size(), 40u + 64 + 64);
    ExpectRows(dib, Bytes(l.rows.begin(), l.rows.begin() + 24));
}

// A short file gives the same block on every run: what the file does not
// supply is zero (code 0, transparent), never what the allocator left there
// (the fresh-fill seam makes such bytes 0xA5).
TEST_F(BmpFiles, BytesTheFileDoesNotSupplyAreZero) {
    BmpLayout mask = Mask4(127, 64); // stride 64; 118 bytes before the rows
    Bytes whole = fixtures::MakeBmp(mask);
    Bytes offsetPastEnd = whole;
    offsetPastEnd[10] = 0xFF; // bfOffBits 0x...FF: past the end of the file
    // The offset is little-endian from byte 10, so 118 becomes 0xFFFF = 65535, while the file has
    // only 118 + 4096 = 4214 bytes.
    offsetPastEnd[11] = 0xFF;
    struct Case {
        const char* what;
        Bytes bytes;
        size_t tableBytes; // colour table bytes the file supplies
        size_t rowBytes;   // pixel bytes the file supplies
    } cases[] = {
        {"ends in the rows", Bytes(whole.begin(), whole.begin() + 2150), 64, 2150 - 118},
        {"ends in the colour table", Bytes(whole.begin(), whole.begin() + 14 + 40 + 10), 10, 0},
        {"offset past the end", offsetPastEnd, 64, 0},
    };
    ScopedFreshFill fresh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LockedBlock first(read(c.bytes));
        LockedBlock second(read(c.bytes));
        ASSERT_TRUE(first && second);
        ASSERT_EQ(first.size(), 40u + 64 + 4096);
        // Equality alone would not show unset bytes, since the fill gives both blocks the same
        // value; the loops below check for zero.
        EXPECT_TRUE(std::equal(first.bytes(), first.bytes() + first.size(), second.bytes()));
        const uint8_t* table = first.bytes() + 40;
        // The file is indexed only below tableBytes: the one cut in its table has 64 bytes, so 54
        // + 9 is the last valid index.
        for (size_t i = 0; i < 64; ++i)
            ASSERT_EQ(table[i], i < c.tableBytes ? c.bytes[54 + i] : 0) << "table byte " << i;
        const uint8_t* rows = DibBits(first.bytes());
        for (size_t i = 0; i < 4096; ++i)
            ASSERT_EQ(rows[i], i < c.rowBytes ? mask.rows[i] : 0) << "pixel byte " << i;
    }
}

TEST_F(BmpFiles, FileEndingInsideTheColourTableStillGivesABlock) {
    BmpLayout l = Mask4(2, 2);
    Bytes bytes = fixtures::MakeBmp(l);
    // Two whole colours and half of a third remain, yet the count must still be the full 16.
    bytes.resize(14 + 40 + 10);
    LockedBlock dib(read(bytes));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.header().biClrUsed, 16u);
}

TEST_F(BmpFiles, TwentyFourBitsHaveNoColourTable) {
    BmpLayout l;
    l.width = 5; // stride 16
    l.height = 2;
    l.bitCount = 24;
    l.colorEntries = 0;
    l.rows = CountingRows(32);
    LockedBlock dib(read(fixtures::MakeBmp(l)));
    ASSERT_TRUE(dib);
    // No table is made for 24 bits unless the file declares one, so the pixels follow the header
    // directly.
    EXPECT_EQ(dib.header().biClrUsed, 0u);
    EXPECT_EQ(dib.header().biSizeImage, 32u);
    EXPECT_EQ(DibBits(dib.bytes()) - dib.bytes(), 40);
    ExpectRows(dib, l.rows);
}

TEST_F(BmpFiles, OneAndEightBitsTakeFullTables) {
    for (uint16_t bits : {uint16_t{1}, uint16_t{8}}) {
        BmpLayout l;
        l.width = 3;
        l.height = 2;
        l.bitCount = bits;
        // 2 or 256 entries. clrUsed is not set here, so the reader has to work out the count from
        // the depth.
        l.colorEntries = 1u << bits;
        // Three pixels fit a stride of 4 at both depths, so two rows take 8 bytes either way.
        l.rows = CountingRows(8);
        LockedBlock dib(read(fixtures::MakeBmp(l)));
        ASSERT_TRUE(dib) << bits << " bits";
        EXPECT_EQ(dib.header().biClrUsed, 1u << bits);
        ExpectColorTable(dib, 1u << bits);
        ExpectRows(dib, l.rows);
    }
}

class LongInfoHeader : public BmpFiles, public testing::WithParamInterface<uint32_t> {};

// Whatever the length of the header in the file, the block gets the 40-byte form. With 124 bytes
// the table starts at 14 + 124 = 138 in the file but at byte 40 in the block.
TEST_P(LongInfoHeader, IsReadIntoAFortyByteHeader) {
    BmpLayout l = Mask4(9, 3);
    l.headerSize = GetParam();
    LockedBlock dib(read(fixtures::MakeBmp(l)));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.header().biSize, 40u);
    EXPECT_EQ(dib.header().biWidth, 9);
    EXPECT_EQ(dib.size(), 40u + 64 + 24);
    ExpectColorTable(dib, 16); // the table follows the whole file header, not byte 54
    ExpectRows(dib, l.rows);
}

// Longer header sizes that are accepted; 12 and 64 are among the refused cases below.
INSTANTIATE_TEST_SUITE_P(Sizes, LongInfoHeader, testing::Values(52u, 56u, 108u, 124u));

TEST_F(BmpFiles, LongHeaderWithZeroOffsetFindsRowsAfterTheTable) {
    BmpLayout l = Mask4(4, 2);
    l.headerSize = 124;
    // The rows must be found at 14 + 124 + 64 = 202, which counts the long header as well as the
    // table.
    l.zeroOffBits = true;
    LockedBlock dib(read(fixtures::MakeBmp(l)));
    ASSERT_TRUE(dib);
    ExpectRows(dib, l.rows);
}

struct RefusedCase {
    const char* what;
    Bytes bytes;
};

// Takes the layout by value, so a change for one case does not reach the next. The function
// pointer accepts only lambdas without captures.
BmpLayout With(BmpLayout l, void (*change)(BmpLayout&)) {
    change(l);
    return l;
}

std::vector<RefusedCase> RefusedFiles() {
    BmpLayout mask = Mask4(4, 2);
    Bytes notBm = fixtures::MakeBmp(mask);
    notBm[0] = 'P';
    Bytes shortHeader = fixtures::MakeBmp(mask);
    // One byte short of the 14-byte file header plus the 40-byte info header.
    shortHeader.resize(53);
    Bytes cutLongHeader = fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.headerSize = 108; }));
    // 94 bytes get past the 54-byte minimum, but the declared header would need 14 + 108 = 122.
    cutLongHeader.resize(14 + 80);
    return {
        {"empty file", {}},
        {"not BM", notBm},
        {"inside the file header", Bytes(notBm.begin(), notBm.begin() + 10)},
        {"shorter than 54 bytes", shortHeader},
        {"core header", fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.headerSize = 12; }))},
        {"unknown header size",
         fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.headerSize = 64; }))},
        {"long header cut short", cutLongHeader},
        {"RLE4", fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.compression = 2; }))},
        {"bit fields", fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.compression = 3; }))},
        {"top-down", fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.height = -2; }))},
        {"top-down with size", fixtures::MakeBmp(With(mask,
                                                      [](BmpLayout& l) {
                                                          l.height = -2;
                                                          // The right size for two rows of 4 bytes, so a
                                                          // correct image size does not make a negative height
                                                          // acceptable.
                                                          l.sizeImage = 8;
                                                      }))},
        {"negative width", fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.width = -4; }))},
        {"16 bits", fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.bitCount = 16; }))},
        {"32 bits", fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.bitCount = 32; }))},
        {"2 bits", fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.bitCount = 2; }))},
        {"0 bits", fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.bitCount = 0; }))},
        {"colour count beyond 256",
         fixtures::MakeBmp(With(mask, [](BmpLayout& l) { l.clrUsed = 0xFFFFFFFF; }))},
        {"rows beyond 4 GiB", fixtures::MakeBmp(With(mask,
                                                     [](BmpLayout& l) {
                                                         // One row alone comes to about 6 GiB at 3 bytes a
                                                         // pixel, so the size must not be computed in 32
                                                         // bits.
                                                         l.width = 0x7FFFFFFF;
                                                         l.height = 0x7FFFFFFF;
                                                         l.bitCount = 24;
                                                     }))},
    };
}

// Null alone would not show a block left behind by a refused file; the count in TearDown covers
// that.
TEST_F(BmpFiles, RefusedFilesGiveNullAndLeaveNothing) {
    for (const RefusedCase& c : RefusedFiles())
        EXPECT_EQ(read(c.bytes), nullptr) << c.what;
}

TEST_F(BmpFiles, ReadBmpLeavesTheFileOpen) {
    ScopedFile file(FileOpenRead(write(fixtures::MakeBmp(Mask4(2, 2))).c_str(), FileSharing::Read));
    LockedBlock dib(ReadBmp(file.get()));
    ASSERT_TRUE(dib);
    // Seeking and reading succeed only while the handle is open, which shows that ReadBmp leaves
    // closing it to its caller.
    ASSERT_TRUE(FileSeek(file.get(), 0));
    uint8_t signature[2];
    uint32_t got = 0;
    EXPECT_TRUE(FileRead(file.get(), signature, 2, &got));
    EXPECT_EQ(got, 2u);
}

// Global because the hook is a plain function and can't reach the fixture. SetUp empties it for
// each cursor test.
std::vector<CursorShape> g_cursor;

void RecordCursor(CursorShape shape) {
    g_cursor.push_back(shape);
}

class CursorRecording : public BmpFiles {
protected:
    void SetUp() override {
        // The base step has to be called by hand, as this override replaces it; without it the
        // block count before the test would stay 0.
        BmpFiles::SetUp();
        g_cursor.clear();
        m_previous = SetCursorHook(RecordCursor);
    }
    void TearDown() override {
        // The earlier hook is put back so that later tests do not record into this list.
        SetCursorHook(m_previous);
        BmpFiles::TearDown();
    }

private:
    CursorHook m_previous = nullptr;
};

// The whole expected sequence: one change to the wait cursor, then one back, with nothing in
// between or after.
const std::vector<CursorShape> kWaitThenArrow{CursorShape::Wait, CursorShape::Arrow};

TEST_F(CursorRecording, LoadBmpFileReadsWithTheWaitCursor) {
    BmpLayout l = Mask4(3, 3);
    LockedBlock dib(LoadBmpFile(write(fixtures::MakeBmp(l)).c_str(), true));
    ASSERT_TRUE(dib);
    ExpectRows(dib, l.rows);
    EXPECT_EQ(g_cursor, kWaitThenArrow);
}

TEST_F(CursorRecording, MissingOrBadFileLeavesTheArrow) {
    fixtures::TempDir dir;
    EXPECT_EQ(LoadBmpFile(dir.file("missing.bmp").c_str(), true), nullptr);
    EXPECT_EQ(g_cursor, kWaitThenArrow);
    // Cleared so that the second failure has to produce its own pair.
    g_cursor.clear();
    // Sixty bytes are more than the 54-byte minimum, so it is the signature that fails and not the
    // length.
    EXPECT_EQ(LoadBmpFile(write(Bytes(60, 'x')).c_str(), true), nullptr);
    EXPECT_EQ(g_cursor, kWaitThenArrow);
}

TEST_F(CursorRecording, NoCursorChangeWhenNotAsked) {
    LockedBlock dib(LoadBmpFile(write(fixtures::MakeBmp(Mask4(2, 2))).c_str(), false));
    EXPECT_TRUE(dib);
    fixtures::TempDir dir;
    // Failure is tried as well as success, as the arrow must not be set on either path when no
    // wait cursor was asked for.
    EXPECT_EQ(LoadBmpFile(dir.file("missing.bmp").c_str(), false), nullptr);
    EXPECT_TRUE(g_cursor.empty());
}

} // namespace
