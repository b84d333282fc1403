// The header's three forms agree: the bytes the packer keeps in memory, the
// fields written one at a time to the file, and the header the loader reads
// back from either.
#include <algorithm>

#include <gtest/gtest.h>

#include "container/header_io.h"
#include "tests/fixtures/fixtures.h"

namespace {

// Gives each field a different value so that two swapped fields cannot go unseen. 260 and 70000
// need more than one byte, which shows a wrong byte order or cut-off values, and the negatives
// test the sign.
TyxHeader DistinctHeader() {
    TyxHeader h;
    h.flags = 0x00040001;
    h.cycles = 7;
    h.views = 8;
    h.xOffset = -3;
    h.yOffset = 260;
    h.tileWidth = 64;
    h.tileHeight = -32;
    h.tileMidX = 70000;
    h.tileMidY = 16;
    h.extension[0] = 'J';
    h.extension[1] = 'P';
    h.extension[2] = 'G';
    return h;
}

// Compares reserved too, which DistinctHeader does not set, so a reader that filled it with other
// bytes would show.
bool SameHeader(const TyxHeader& a, const TyxHeader& b) {
    return a.reserved == b.reserved && a.flags == b.flags && a.cycles == b.cycles &&
           a.views == b.views && a.xOffset == b.xOffset && a.yOffset == b.yOffset &&
           a.tileWidth == b.tileWidth && a.tileHeight == b.tileHeight && a.tileMidX == b.tileMidX &&
           a.tileMidY == b.tileMidY && std::equal(a.extension, a.extension + 3, b.extension);
}

TEST(HeaderIo, BytesInMemoryMatchTheFileAndReadBack) {
    fixtures::TempDir dir;
    const std::string path = dir.file("header.bin");
    const TyxHeader h = DistinctHeader();
    {
        // The inner scope closes the file, so its contents are complete before they are read back.
        ScopedFile out(FileCreateWrite(path.c_str(), FileSharing::Exclusive));
        ASSERT_TRUE(out.valid());
        ASSERT_TRUE(WriteTyxHeader(out.get(), h));
    }
    const std::vector<uint8_t> bytes = TyxHeaderBytes(h);
    EXPECT_EQ(bytes.size(), static_cast<size_t>(kTyxHeaderSize));
    EXPECT_EQ(fixtures::ReadFileBytes(path), fixtures::Bytes(bytes.begin(), bytes.end()));

    // Two targets, so the file reader cannot pass on values left by the parser.
    TyxHeader parsed, read;
    ASSERT_EQ(ParseTyxHeader(bytes.data(), bytes.size(), &parsed), S_OK);
    EXPECT_TRUE(SameHeader(parsed, h));
    ScopedFile in(FileOpenRead(path.c_str(), FileSharing::Read));
    ASSERT_EQ(ReadTyxHeader(in.get(), &read), S_OK);
    EXPECT_TRUE(SameHeader(read, h));
}

// Short data and a wrong magic give the same codes from bytes and from a file.
TEST(HeaderIo, ShortOrForeignDataIsRefusedAlikeByBothReaders) {
    fixtures::TempDir dir;
    const std::string path = dir.file("cut.bin");
    const std::vector<uint8_t> whole = TyxHeaderBytes(DistinctHeader());
    std::vector<uint8_t> foreign = whole;
    foreign[3] = '!';
    struct Case {
        std::vector<uint8_t> data;
        TyxResult expected;
    };
    // The magic is judged as soon as its 4 bytes are there: three bytes are too short, four wrong
    // ones already give E_FAIL although the header is incomplete, and a right magic with the last
    // header byte missing counts as short again.
    const Case cases[] = {
        {{}, E_ACCESSDENIED},
        {std::vector<uint8_t>(whole.begin(), whole.begin() + 3), E_ACCESSDENIED},
        {std::vector<uint8_t>(foreign.begin(), foreign.begin() + 4), E_FAIL},
        {foreign, E_FAIL},
        {std::vector<uint8_t>(whole.begin(), whole.end() - 1), E_ACCESSDENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.size());
        TyxHeader h;
        EXPECT_EQ(ParseTyxHeader(c.data.data(), c.data.size(), &h), c.expected);
        // Replaces the file of the case before. The last case is one byte shorter than its
        // predecessor, so no old bytes may remain. Each pass closes in before the next one writes.
        fixtures::WriteFileBytes(path, fixtures::Bytes(c.data.begin(), c.data.end()));
        ScopedFile in(FileOpenRead(path.c_str(), FileSharing::Read));
        EXPECT_EQ(ReadTyxHeader(in.get(), &h), c.expected);
    }
}

} // namespace
