// pack and info: the Create rules from the command line, and the listing.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace cli_test {
namespace {

using Json = nlohmann::ordered_json;

// Builds one entry of the members list as info --json prints it. Json is the ordered kind here, so
// comparisons take key order into account: index, view, kind, size has to stay the order in which
// info writes them.
Json MemberJson(int index, int view, const char* kind, size_t size) {
    return {{"index", index}, {"view", view}, {"kind", kind}, {"size", size}};
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PackInfoTest : public CliTest {};

// Sets each geometry option to a value of its own, so that two fields swapped between pack and
// info would show up in the comparison.
TEST_F(PackInfoTest, OneViewWithGeometryRoundTripsThroughInfoJson) {
    // The mask needs one code per pixel: 20 x 12 = 240.
    const auto files = OneViewSprite("hero", 20, 12, std::vector<uint8_t>(240, 15));
    WriteAll(files);
    // The sprite was written under the base name hero, so the typed hero_00.png has to be reduced
    // to that base before its members are found. Negative numbers are given both ways, as a
    // separate argument (-5) and after an equals sign (-15), and both must be taken as values
    // rather than as options.
    ToolRun pack = Run({"pack", "hero_00.png", "-o", "out.tyx", "--cycles", "2", "--scale",
                        "Closeup", "--x-offset", "-5", "--y-offset", "7", "--tile-width", "64",
                        "--tile-height", "32", "--tile-mid-x", "31", "--tile-mid-y=-15"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(pack.out, "out.tyx\n");

    ToolRun info = Run({"info", "out.tyx", "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    // 65537 is 0x10001: the closeup scale bit 0x10000 together with the mask bit 0x1. The mask and
    // scale keys further down restate these bits in words, so a change to the flags has to change
    // them too.
    const Json expected = {{"flags", 65537},
                           {"cycles", 2},
                           {"views", 1},
                           {"x_offset", -5},
                           {"y_offset", 7},
                           {"tile_width", 64},
                           {"tile_height", 32},
                           {"tile_mid_x", 31},
                           {"tile_mid_y", -15},
                           {"extension", "JPG"},
                           {"mask", true},
                           {"scale", "closeup"},
                           {"members",
                            {MemberJson(0, 0, "image", files[0].bytes.size()),
                             MemberJson(1, 0, "mask", files[1].bytes.size())}}};
    EXPECT_EQ(Json::parse(info.out), expected); // keys in this order
    EXPECT_EQ(info.out.back(), '\n');
}

// Packs from the name of one view in the middle, walk_03, and expects the whole set of sixteen
// members under the base name walk.
TEST_F(PackInfoTest, EightViewsCompleteTheOutputFromTheBaseName) {
    const auto files = EightViewSprite("walk", 8, 6);
    WriteAll(files);
    // The folder has to exist beforehand, because pack does not create the folders of its output
    // path.
    std::filesystem::create_directory(Work("out"));
    // No ignored.bmp is written by this test, yet pack succeeds: with eight views the masks come
    // from the view files and not from --mask-file.
    ToolRun pack = Run({"pack", "walk_03.JPG", "--views", "8", "-o", "out/hero", "--scale", "area",
                        "--mask-file", "ignored.bmp", "--no-check"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(pack.out, "out/walk.TYX\n"); // the typed name without extension is dropped

    ToolRun info = Run({"info", "out/walk.TYX", "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    const Json doc = Json::parse(info.out);
    EXPECT_EQ(doc["flags"], 524289); // Area | mask
    // No --cycles was given, so this is the default.
    EXPECT_EQ(doc["cycles"], 1);
    EXPECT_EQ(doc["views"], 8);
    Json members = Json::array();
    // With masks, records alternate image and mask, so the view is half the index and odd records
    // are masks. Record 11, for example, is the mask of view 5. The files vector has the same
    // order, which lets one index serve both.
    for (int i = 0; i < 16; ++i)
        members.push_back(MemberJson(i, i / 2, i % 2 ? "mask" : "image",
                                     files[static_cast<size_t>(i)].bytes.size()));
    EXPECT_EQ(doc["members"], members) << info.out;
}

// Checks the defaults of pack and the text form of info in one go, on a sprite without a mask.
TEST_F(PackInfoTest, DefaultsAndTheAlignedTextListing) {
    WriteAll(OneViewSprite("run", 16, 4, {}));
    // --no-mask wins over --mask-file: the result has a single member and reports no mask.
    ToolRun pack = Run({"pack", "run.jpg", "--no-mask", "--mask-file", "run_mask.bmp"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(pack.out, "run.TYX\n"); // empty output: base name + ".TYX" here

    ToolRun info = Run({"info", "run.TYX"});
    ASSERT_EQ(info.status, 0) << info.err;
    // 0x00040000 is the outdoors scale bit alone, the default scale, with the mask bit clear. The
    // text stops just before the size of the member, which depends on the JPEG encoder, and so the
    // check below compares a prefix and not the whole output.
    const std::string expected = "flags       0x00040000\n"
                                 "cycles      1\n"
                                 "views       1\n"
                                 "x_offset    0\n"
                                 "y_offset    0\n"
                                 "tile_width  0\n"
                                 "tile_height 0\n"
                                 "tile_mid_x  0\n"
                                 "tile_mid_y  0\n"
                                 "extension   JPG\n"
                                 "mask        no\n"
                                 "scale       outdoors\n"
                                 "members     1\n"
                                 "  index  view  kind         size\n"
                                 "      0     0  image  ";
    EXPECT_EQ(info.out.substr(0, expected.size()), expected);
}

// Info lists what the file holds, not what the header promises: the fourth record is shown
// although the header counts three views, and the empty record is shown with size 0.
TEST_F(PackInfoTest, InfoListsEveryRecordAndNoScaleUnlessExactlyOne) {
    RawContainer raw;
    // 0x30000 is 0x10000 and 0x20000 together. With two scale bits set no single name fits, so
    // scale is null instead of the first match.
    raw.flags = 0x30000; // two scale bits, no masks
    raw.views = 3;
    raw.records = {Bytes{1, 2, 3}, Bytes{}, Bytes(5, 9), Bytes{7}};
    fixtures::WriteFileBytes(Work("raw.tyx"), PackRaw(raw));
    ToolRun info = Run({"info", "raw.tyx", "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    const Json doc = Json::parse(info.out);
    EXPECT_TRUE(doc["scale"].is_null());
    EXPECT_EQ(doc["mask"], false);
    // Without the mask bit each record is an image of its own view, so index and view are equal,
    // even for record 3, past the last view of the header.
    EXPECT_EQ(doc["members"], Json({MemberJson(0, 0, "image", 3), MemberJson(1, 1, "image", 0),
                                    MemberJson(2, 2, "image", 5), MemberJson(3, 3, "image", 1)}))
        << info.out;
}

TEST_F(PackInfoTest, PackFailureNamesTheMissingMemberAndWritesNothing) {
    auto files = EightViewSprite("walk", 8, 6);
    // Index 11 is odd and 11 / 2 = 5, hence the mask of view 5. One gap late in the set shows that
    // the message names the exact member and not just the sprite.
    files.erase(files.begin() + 11); // walk_05.BMP
    WriteAll(files);
    ToolRun pack = Run({"pack", "walk_00.JPG", "--views", "8", "-o", "walk.tyx"});
    EXPECT_EQ(pack.status, 1);
    // The failure text has three parts: the output that could not be made, an error code, and the
    // reason with the member's file, view and kind. The whole of stderr is compared, so extra
    // lines would fail too.
    EXPECT_EQ(pack.err, "Couldn't create walk.tyx!\n"
                        "Error code x2\n"
                        "member file walk_05.BMP (view 5 mask) cannot be opened: " +
                            NoSuchFile() + "\n");
    EXPECT_FALSE(std::filesystem::exists(Work("walk.tyx")));
    EXPECT_TRUE(pack.out.empty());
}

// Runs pack over a table of bad inputs and outputs. In each row firstLines holds the headline with
// its code, and reason the detail that follows.
TEST_F(PackInfoTest, PackFailuresOfPathsAndOutput) {
    WriteAll(OneViewSprite("hero", 8, 4, std::vector<uint8_t>(32, 15)));
    // 301 characters with the slash, well past the limit of 259 that the Windows rows test.
    const std::string longFolder = std::string(300, 'd') + "/";
    struct Case {
        std::vector<std::string> args;
        std::string firstLines;
        std::string reason;
    };
    std::vector<Case> cases = {
#ifdef _WIN32 // the classic path limit of Windows; any length elsewhere
        {{"pack", longFolder + "hero.jpg", "-o", "x.tyx"},
         "Couldn't create x.tyx!\nError code x80070057\n",
         "the base path " + longFolder + "hero is longer than 259 characters\n"},
        {{"pack", "hero.jpg", "-o", longFolder},
         "Couldn't create " + longFolder + "hero.TYX!\nError code x80070057\n",
         "the completed output path is longer than 259 characters\n"},
#endif
        {{"pack", "hero.jpg", "-o", "missing/dir/hero.tyx"},
         "Couldn't create missing/dir/hero.tyx!\nError code x80004005\n",
         "missing/dir/hero.tyx: " + NoSuchFolder() + "\n"},
        {{"pack", "hero.jpg", "--mask-file", "nomask.bmp"},
         "Couldn't create hero.TYX!\nError code x2\n",
         "member file nomask.bmp (view 0 mask) cannot be opened: " + NoSuchFile() + "\n"},
    };
    // Names that differ in case alone are one file where names ignore case.
    if (!fixtures::kSystem.namesIgnoreCase) {
        // The typed name leads to a search for twin.JPG. Two files fit it when case is ignored,
        // and pack refuses to pick one of them.
        cases.push_back({{"pack", "twin.jpg", "--no-mask"},
                         "Couldn't create twin.TYX!\nError code x2\n",
                         "member file twin.JPG (view 0 image) is ambiguous: 2 files match it "
                         "without regard to case\n"});
        // Both files hold the same valid JPEG, so the refusal can come from the names alone and
        // not from their content.
        const Bytes jpeg = fixtures::EncodeJpeg(fixtures::PatternImage(4, 4));
        fixtures::WriteFileBytes(Work("twin.jpg"), jpeg);
        fixtures::WriteFileBytes(Work("twin.Jpg"), jpeg);
    }
    for (const Case& c : cases) {
        ToolRun pack = Run(c.args);
        EXPECT_EQ(pack.status, 1) << c.args[1];
        EXPECT_EQ(pack.err, c.firstLines + c.reason);
    }
    // The row with the missing mask names no output, so its file would have landed here under the
    // base name.
    EXPECT_FALSE(std::filesystem::exists(Work("hero.TYX")));
}

#ifndef _WIN32
// The counterpart of the Windows rows above: the 259-character limit must not be applied on other
// systems.
TEST_F(PackInfoTest, PathsLongerThanWindowsTakesPackOnOtherSystems) {
    // 200 + 1 + 200 = 401 characters in total, while each folder name stays under the 255 bytes
    // that common file systems allow for a single name.
    const std::string deep = std::string(200, 'd') + "/" + std::string(200, 'e');
    std::filesystem::create_directories(Work(deep));
    WriteAll(OneViewSprite(deep + "/hero", 8, 4, std::vector<uint8_t>(32, 15)));
    ToolRun pack = Run({"pack", deep + "/hero.jpg"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(Run({"info", "hero.TYX"}).status, 0); // the output is named after the base
}
#endif

// A PNG is art, read by the art readers: a damaged one is refused with the
// file and the reason, and nothing is written.
TEST_F(PackInfoTest, ADamagedPngIsRefusedAsArt) {
    // A full PNG signature and the length of the first chunk, 13, with nothing after it. That is
    // enough to be recognised as a PNG, and then the data runs out.
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    fixtures::WriteFileBytes(Work("hero.png"), png);
    ToolRun pack = Run({"pack", "hero.png"});
    EXPECT_EQ(pack.status, 1);
    // Unlike the member failures above, this message has no headline and no error code.
    EXPECT_EQ(pack.err, "hero.png: damaged PNG: the file ends early (cut)\n");
    EXPECT_FALSE(std::filesystem::exists(Work("hero.TYX")));
}

TEST_F(PackInfoTest, AMissingTemporaryFolderIsNamedNotTheOutputOrTheContainer) {
    WriteAll(OneViewSprite("hero", 8, 4, std::vector<uint8_t>(32, 15)));
    // This pack has to run before the temporary folder is redirected, since render and info below
    // need its container.
    ASSERT_EQ(Run({"pack", "hero.jpg"}).status, 0);
    const std::string missing = Work("no-such-temp");
    fixtures::PointTempFolderAt(missing);
    const std::string reason = "temporary folder " + missing + ": " + NoSuchFile() + "\n";
    // Writes to another name so that a failed pack cannot disturb hero.TYX, which the next two
    // commands read.
    ToolRun pack = Run({"pack", "hero.jpg", "-o", "again.tyx"});
    EXPECT_EQ(pack.status, 1);
    EXPECT_EQ(pack.err, "Couldn't create again.tyx!\nError code x80004005\n" + reason);
    ToolRun render = Run({"render", "hero.TYX", "-o", "x.bmp"});
    EXPECT_EQ(render.status, 1);
    EXPECT_EQ(render.err, "hero.TYX: " + reason);
    // info reads the records as they inflate and needs no temporary folder.
    EXPECT_EQ(Run({"info", "hero.TYX"}).status, 0);
}

// Each file breaks the container at a different layer: the path itself, the zlib stream, the
// magic, the header, a record's length or a record's data. Every layer has its own message.
TEST_F(PackInfoTest, InfoRefusesWhatIsNotASoundContainer) {
    RawContainer raw;
    raw.records = {Bytes{1, 2}};
    Bytes cutRecord = RawHeader(raw);
    // The record announces 10 bytes and 3 follow.
    fixtures::PutU32(cutRecord, 10);
    cutRecord.insert(cutRecord.end(), {1, 2, 3});
    Bytes shortHeader = RawHeader(raw);
    shortHeader.resize(30);
    Bytes badMagic = RawHeader(raw);
    // Replaces the space that ends the four-character magic, so the first three letters still
    // match and a shorter comparison would let it pass.
    badMagic[3] = '!';
    Bytes cutLength = RawHeader(raw);
    // Two of the four bytes of a record length.
    cutLength.insert(cutLength.end(), {4, 0});
    fixtures::WriteFileBytes(Work("jpeg.tyx"), fixtures::EncodeJpeg(fixtures::PatternImage(4, 4)));
    // The damaged bytes are deflated into a complete stream, so inflating succeeds and the fault
    // is found in the data inside.
    fixtures::WriteFileBytes(Work("cut_record.tyx"), Deflate(cutRecord));
    fixtures::WriteFileBytes(Work("short_header.tyx"), Deflate(shortHeader));
    fixtures::WriteFileBytes(Work("bad_magic.tyx"), Deflate(badMagic));
    fixtures::WriteFileBytes(Work("cut_length.tyx"), Deflate(cutLength));
    Bytes truncated = PackRaw(raw);
    // A zlib stream ends in a four-byte checksum, so cutting three bytes leaves the compressed
    // data whole and the end incomplete. Info must still refuse it.
    truncated.resize(truncated.size() - 3);
    fixtures::WriteFileBytes(Work("truncated.tyx"), truncated);
    std::filesystem::create_directory(Work("folder.tyx"));
    fixtures::WriteFileBytes(Work("empty.tyx"), {});

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jpeg.tyx", "jpeg.tyx: not a TYX container (not a zlib stream)\n"},
        {"empty.tyx", "empty.tyx: not a TYX container (not a zlib stream)\n"},
        {"truncated.tyx", "truncated.tyx: compressed data damaged (not a complete zlib stream)\n"},
        {"bad_magic.tyx",
         "bad_magic.tyx: not a TYX container (the inflated data does not start with \"TYX \")\n"},
        {"short_header.tyx", "short_header.tyx: header cut short (30 of 47 bytes)\n"},
        {"cut_record.tyx",
         "cut_record.tyx: member record 0 is cut off: it announces 10 bytes, 3 follow\n"},
        {"cut_length.tyx",
         "cut_length.tyx: member record 0 is cut off: its length is incomplete\n"},
        {"absent.tyx", "cannot open absent.tyx: " + NoSuchFile() + "\n"},
        {"folder.tyx", "folder.tyx is a folder, not a TYX container\n"},
    };
    for (const auto& [file, message] : cases) {
        // The empty string stands for the plain run and is not passed on, as it would count as one
        // more argument.
        for (const char* json : {"", "--json"}) {
            std::vector<std::string> args = {"info", file};
            if (*json)
                args.push_back(json);
            ToolRun info = Run(args);
            EXPECT_EQ(info.status, 1) << file;
            EXPECT_EQ(info.err, message);
            // Even where the header was readable, as in cut_record.tyx, no part of the listing may
            // be printed before the failure.
            EXPECT_TRUE(info.out.empty()) << file;
        }
    }
    // A cut header has one count, whichever command reads it.
    EXPECT_EQ(Run({"render", "short_header.tyx", "-o", "x.bmp"}).err,
              "short_header.tyx: header cut short (30 of 47 bytes)\n");
    // Check reports the problem on standard output as a finding, while render and info put it on
    // standard error.
    EXPECT_NE(Run({"check", "short_header.tyx"}).out.find("header cut short (30 of 47 bytes)"),
              std::string::npos);
}

} // namespace
} // namespace cli_test
