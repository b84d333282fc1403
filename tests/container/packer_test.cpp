/*
 * Packs small member files into a container, then checks the bytes that come out and what a
 * failure leaves on disk. A test writes its members next to `base` in the `art` folder, calls Pack
 * or PackTyx, and reads `output` back through Unpacked, either whole or split up by
 * ParseContainer. One view takes its members from `base` plus an extension, several views from
 * numbered names such as walk_00.JPG. The checks on `tmp` hold the packer to leaving no working
 * file there, and after a failure the output must be absent or as it was.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "packer_fixture.h"
#include "platform/file.h"
#include "platform/unique_file.h"
#include "tests/fixtures/system_codes.h"

namespace fs = std::filesystem;

namespace {

TEST_F(PackTyxTest, OneViewWithoutMaskIsHeaderLengthAndImage) {
    Bytes image = MemberBytes("jpeg", 3000);
    WriteFileBytes(base + ".JPG", image);
    ASSERT_EQ(Pack(TYXF_OUTDOORS, 4, 1), S_OK);

    Bytes expected = {'T', 'Y', 'X', ' '};
    // Ten 32-bit fields follow the magic, with cycles (4) before views (1), the same order as in
    // the Pack call. With the three extension bytes that makes 4 + 10 * 4 + 3 = 47, so the first
    // record's length starts at an odd offset and nothing pads it.
    for (uint32_t v : {0u, TYXF_OUTDOORS, 4u, 1u, 11u, static_cast<uint32_t>(-12), 64u, 32u,
                       static_cast<uint32_t>(-33), 34u})
        fixtures::PutU32(expected, v);
    expected.insert(expected.end(), {'J', 'P', 'G'});
    ASSERT_EQ(expected.size(), 47u);
    fixtures::PutU32(expected, static_cast<uint32_t>(image.size()));
    expected.insert(expected.end(), image.begin(), image.end());
    EXPECT_EQ(Unpacked(), expected);
    EXPECT_TRUE(tmp.entries().empty());
    EXPECT_EQ(art.entries(), (std::vector<std::string>{"walk.JPG", "walk.tyx"}));
}

TEST_F(PackTyxTest, EightViewsWithMasksGiveSixteenRecordsInOrder) {
    std::vector<Bytes> members = WriteEightViews();
    // The mask path names no existing file. Were it used when there are several views, packing
    // would fail instead of returning S_OK.
    ASSERT_EQ(Pack(TYXF_MASK | TYXF_AREA, 6, 8, "/not/used/with/several/views.bmp"), S_OK);
    ParsedContainer c = ParseContainer(Unpacked());
    EXPECT_EQ(c.header.magic, "TYX ");
    EXPECT_EQ(c.reserved, 0u);
    EXPECT_EQ(c.header.flags, TYXF_MASK | TYXF_AREA);
    EXPECT_EQ(c.header.views, 8);
    EXPECT_EQ(c.header.cycles, 6);
    EXPECT_EQ(c.members, members);
    EXPECT_TRUE(c.members[1].empty()) << "an empty member is a zero length and no bytes";
    EXPECT_TRUE(tmp.entries().empty());
}

// Zero views become one, and cycles below 1 become 1. A count from 2 to 7 goes into the header as
// given although sixteen records follow, so a reader cannot work out the number of records from
// that field.
TEST_F(PackTyxTest, ViewsAndCyclesAreCorrected) {
    std::vector<Bytes> all = WriteEightViews();
    Bytes image = MemberBytes("single", 10);
    WriteFileBytes(base + ".JPG", image);
    Bytes mask = MemberBytes("singlemask", 10);
    WriteFileBytes(base + ".BMP", mask);
    struct Case {
        int32_t views, cycles;
        int32_t writtenViews, writtenCycles;
        std::vector<Bytes> members;
    };
    const Case cases[] = {
        {0, 0, 1, 1, {image, mask}}, {1, -5, 1, 1, {image, mask}},
        {3, 2, 3, 2, all}, // a count from 2 to 7 still stores all eight views
        {7, 1, 7, 1, all},           {8, 7, 8, 7, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("views " + std::to_string(c.views) + " cycles " + std::to_string(c.cycles));
        ASSERT_EQ(Pack(TYXF_MASK, c.cycles, c.views), S_OK);
        ParsedContainer p = ParseContainer(Unpacked());
        EXPECT_EQ(p.header.views, c.writtenViews);
        EXPECT_EQ(p.header.cycles, c.writtenCycles);
        EXPECT_EQ(p.members, c.members);
    }
    EXPECT_TRUE(tmp.entries().empty());
}

// No walk.BMP exists here, so falling back to the default mask name could not succeed, and the
// differing bytes show which file was stored.
TEST_F(PackTyxTest, OneViewMaskComesFromTheMaskPathWhenGiven) {
    Bytes image = MemberBytes("i", 5);
    Bytes otherMask = MemberBytes("other", 5);
    WriteFileBytes(base + ".JPG", image);
    WriteFileBytes(art.file("other.bmp"), otherMask);
    std::string maskPath = art.file("other.bmp");
    ASSERT_EQ(Pack(TYXF_MASK, 1, 1, maskPath.c_str()), S_OK);
    EXPECT_EQ(ParseContainer(Unpacked()).members, (std::vector<Bytes>{image, otherMask}));
}

// The rows with one view have no walk.JPG, since WriteEightViews makes numbered names only.
// Getting E_INVALIDARG rather than the not-found code 2 therefore shows that arguments are checked
// before a member is opened.
TEST_F(PackTyxTest, BadArgumentsCreateNothing) {
    WriteEightViews();
    std::string tooLong = art.file(std::string(250, 'n'));
    std::string longMask(300, 'm');
    struct Case {
        const char* name;
        const char* output;
        const char* base;
        const char* ext;
        int32_t views;
        uint32_t flags;
        const char* mask;
    };
    const Case cases[] = {
        {"null output", nullptr, base.c_str(), "JPG", 1, 0, nullptr},
        {"null base", output.c_str(), nullptr, "JPG", 1, 0, nullptr},
        {"null extension", output.c_str(), base.c_str(), nullptr, 1, 0, nullptr},
        {"nine views", output.c_str(), base.c_str(), "JPG", 9, 0, nullptr},
        {"negative views", output.c_str(), base.c_str(), "JPG", -1, 0, nullptr},
#ifdef _WIN32 // the classic path limit; any length elsewhere
        {"member name too long", output.c_str(), tooLong.c_str(), "JPG", 8, 0, nullptr},
        {"mask path too long", output.c_str(), base.c_str(), "JPG", 1, TYXF_MASK, longMask.c_str()},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PackTyx(c.output, c.base, c.ext, c.flags, 1, c.views, 0, 0, 0, 0, 0, 0, c.mask),
                  E_INVALIDARG);
        EXPECT_TRUE(tmp.entries().empty());
        EXPECT_FALSE(fs::exists(output));
    }
}

TEST_F(PackTyxTest, MemberThatCannotBeOpenedStopsPackingAndKeepsTheOutput) {
    WriteEightViews();
    const Bytes previous = {'o', 'l', 'd'};
    // Opening this folder as the mask member fails with a code that depends on the system, hence
    // the expected value from kSystem.
    fs::create_directory(art.file("folder.BMP"));
    struct Case {
        const char* name;
        std::string remove; // member file removed for this case
        int32_t views;
        const char* mask;
        TyxResult expected;
    };
    // The view 5 mask is record 12 of 16 and the view 0 image is the first. A failure late in the
    // container must keep the old output just as an early one does.
    const Case cases[] = {
        {"view 5 mask missing", "walk_05.BMP", 8, nullptr, 2},
        {"view 0 image missing", "walk_00.JPG", 8, nullptr, 2},
        {"one view image missing", "", 1, nullptr, 2},
        {"mask path missing", "", 1, "/no/such/mask.bmp", 2},
        {"member is a folder", "", 1, nullptr, fixtures::kSystem.folderRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the member that the row before removed, so it has to run before this row's own
        // removal.
        WriteEightViews();
        WriteFileBytes(output, previous);
        if (!c.remove.empty())
            fs::remove(art.file(c.remove));
        std::string folderBase = art.file("folder");
        if (std::string(c.name) == "member is a folder") {
            // The image is a real file, so packing gets past it and fails on the mask, which is
            // the folder.
            WriteFileBytes(folderBase + ".JPG", {1});
            EXPECT_EQ(PackTyx(output.c_str(), folderBase.c_str(), "JPG", TYXF_MASK, 1, 1, 0, 0, 0,
                              0, 0, 0, nullptr),
                      c.expected);
        } else {
            EXPECT_EQ(Pack(TYXF_MASK, 1, c.views, c.mask), c.expected);
        }
        EXPECT_TRUE(tmp.entries().empty());
        EXPECT_EQ(ReadFileBytes(output), previous);
    }
}

TEST_F(PackTyxTest, MemberHeldByAnotherProgramIsASharingFailure) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    // The exclusive hold has to last through the Pack call. `holder` releases it only at the end
    // of the test.
    ScopedFile holder(FileOpenRead((base + ".JPG").c_str(), FileSharing::Exclusive));
    ASSERT_TRUE(holder.valid());
    EXPECT_EQ(Pack(0, 1, 1), fixtures::kSystem.sharingViolation);
    EXPECT_TRUE(tmp.entries().empty());
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(PackTyxTest, MembersOthersAreReadingStillPack) {
    // A reader's shared hold (another pack of the same mask, a viewer) does
    // not shut out a pack, which only reads its members too.
    const Bytes image = MemberBytes("image", 3);
    const Bytes mask = MemberBytes("mask", 3);
    WriteFileBytes(base + ".JPG", image);
    WriteFileBytes(base + ".BMP", mask);
    ScopedFile imageReader(FileOpenRead((base + ".JPG").c_str(), FileSharing::Read));
    ScopedFile maskReader(FileOpenRead((base + ".BMP").c_str(), FileSharing::Read));
    ASSERT_TRUE(imageReader.valid() && maskReader.valid());
    ASSERT_EQ(Pack(TYXF_MASK, 1, 1), S_OK);
    EXPECT_EQ(ParseContainer(Unpacked()).members, (std::vector<Bytes>{image, mask}));
}

TEST_F(PackTyxTest, MemberNamesAreFoundWithoutRegardToCase) {
    Bytes image = MemberBytes("lower", 3);
    Bytes mask = MemberBytes("lowermask", 3);
    WriteFileBytes(base + ".jpg", image);
    // The packer asks for JPG and BMP, but the files end in .jpg and .Bmp, so neither has an exact
    // match to fall back on.
    WriteFileBytes(base + ".Bmp", mask);
    ASSERT_EQ(Pack(TYXF_MASK, 1, 1), S_OK);
    EXPECT_EQ(ParseContainer(Unpacked()).members, (std::vector<Bytes>{image, mask}));

    // Two files that both match are refused like a missing one (where the
    // file system tells such names apart).
    if (!fixtures::kSystem.namesIgnoreCase) {
        // Where case is ignored this write would replace walk.jpg instead of adding a second
        // match, so the check is left out there.
        WriteFileBytes(base + ".jPg", image);
        EXPECT_EQ(Pack(TYXF_MASK, 1, 1), 2);
    }
    EXPECT_TRUE(tmp.entries().empty());
}

TEST_F(PackTyxTest, FailedCompressionLeavesNoFileBehind) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    std::string noFolder = art.file("missing/walk.tyx");
    // The member is readable and only the output's folder is missing. The result is the general
    // E_FAIL, not a system code such as the 2 that a missing member gives.
    EXPECT_EQ(PackTyx(noFolder.c_str(), base.c_str(), "JPG", 0, 1, 1, 0, 0, 0, 0, 0, 0, nullptr),
              E_FAIL);
    EXPECT_TRUE(tmp.entries().empty());

    // The output is a folder: the finished file cannot replace it.
    fs::create_directory(output);
    // The file inside lets the last check show that the folder was neither replaced nor emptied.
    WriteFileBytes(output + "/inside", {7});
    EXPECT_EQ(Pack(0, 1, 1), E_FAIL);
    EXPECT_TRUE(tmp.entries().empty());
    // A finished file left under another name beside the output would show up in this listing.
    EXPECT_EQ(FolderEntries(Utf8FromPath(art.path())),
              (std::vector<std::string>{"walk.JPG", "walk.tyx"}));
    EXPECT_EQ(FolderEntries(output), std::vector<std::string>{"inside"});
}

TEST_F(PackTyxTest, NoTemporaryNameFailsBeforeAnythingIsWritten) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    fixtures::PointTempFolderAt(tmp.file("missing"));
    TyxResult result = Pack(0, 1, 1);
    // Any code but S_OK will do, since the test does not fix which one a missing temporary folder
    // gives.
    EXPECT_NE(result, S_OK);
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(PackTyxTest, OutputWithTheLongestNameTheFileSystemTakesIsWritten) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    // 251 + 4 characters fill the name completely. A working file named by adding even one
    // character to the output's name could not be created beside it.
    output = art.file(std::string(251, 'n') + ".tyx"); // 255 characters
#ifdef _WIN32
    // The whole path is then above the 259 characters Windows takes.
    EXPECT_EQ(Pack(0, 1, 1), E_FAIL);
    EXPECT_EQ(art.entries().size(), 1u) << "the member, nothing else";
    return;
#endif
    ASSERT_EQ(Pack(0, 1, 1), S_OK);
    EXPECT_EQ(ParseContainer(Unpacked()).members, std::vector<Bytes>{Bytes({1, 2, 3})});
    EXPECT_EQ(art.entries().size(), 2u) << "the member and the output, nothing else";
}

} // namespace
