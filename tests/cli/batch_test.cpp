// pack in batches: several images, --from lists and manifests on -j threads
// give the bytes of single packs; failures are summed up; depfiles list
// exactly the files read.
#include <filesystem>

#include "cli_fixture.h"
#include "tests/fixtures/bmp_builder.h"

namespace cli_test {
namespace {

// Runs tyxtool's pack command in a work folder and checks what it leaves there: container bytes,
// exit status, printed text and depfiles. Each test writes its input files, runs pack once or more
// and compares the results with exact expectations. Packs of one image per run are the reference
// for batches from the command line, a list or a manifest. Output folders are created first,
// because pack fails when one is missing. Check warnings share the error stream with failures, so
// batches whose error text matters can pass --no-check.
class BatchTest : public CliTest {
protected:
    // Sprites s0 .. s(n-1) of different sizes, each with its mask.
    std::vector<std::string> WriteSprites(int count) {
        std::vector<std::string> images;
        for (int i = 0; i < count; ++i) {
            const std::string name = "s" + std::to_string(i);
            // Both sides change with i, so sprites swapped within a batch would show in the bytes:
            // s0 is 8x4, s6 is 20x10. The width stays even, so two cycles divide the strip.
            const int w = 8 + 2 * i, h = 4 + i;
            WriteAll(OneViewSprite(name, w, h, std::vector<uint8_t>(w * h, i % 16)));
            images.push_back(name + ".jpg");
        }
        return images;
    }

    Bytes Packed(const std::string& name) const { return fixtures::ReadFileBytes(Work(name)); }
};

TEST_F(BatchTest, EveryWayOfBatchingGivesTheBytesOfSinglePacks) {
    const std::vector<std::string> images = WriteSprites(7);
    WriteAll(EightViewSprite("walk", 8, 6));
    std::filesystem::create_directories(Work("one"));
    for (const std::string& image : images)
        ASSERT_EQ(Run({"pack", image, "--cycles", "2", "-o", "one/"}).status, 0);
    ASSERT_EQ(Run({"pack", "walk_00.JPG", "--views", "8", "--scale", "area", "-o", "one/"}).status,
              0);

    std::filesystem::create_directories(Work("args"));
    // Without --no-check the error stream would not stay empty: the masks of s3 and s6 are filled
    // with codes 3 and 6, the pair check_test.cpp uses to provoke mask-undefined-codes.
    std::vector<std::string> args = {"pack", "-j",         "4",  "--cycles",
                                     "2",    "--no-check", "-o", "args/"};
    args.insert(args.end(), images.begin(), images.end());
    ToolRun batch = Run(args);
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_TRUE(batch.err.empty());

    // The list's defaults come from the command line; a line overrides them.
    std::string list = "# sprites\n\n";
    for (const std::string& image : images)
        list += image + "\n";
    // The --cycles 1 here has to win over the command's --cycles 2. The reference in one/ was
    // packed without --cycles, so equal bytes also need one cycle to be the default.
    list += "walk_00.JPG --views 8 --scale area --cycles 1\n";
    fixtures::WriteFileBytes(Work("sprites.list"), Bytes(list.begin(), list.end()));
    std::filesystem::create_directories(Work("list"));
    ToolRun fromList = Run({"pack", "--from", "sprites.list", "--cycles", "2", "-o", "list/"});
    ASSERT_EQ(fromList.status, 0) << fromList.err;

    // Each entry carries its own output folder, so the command below has no -o. The comma after
    // every image entry is valid JSON only because the walk entry follows.
    std::string manifest = "{\"sprites\": [";
    for (const std::string& image : images)
        manifest += "{\"image\": \"" + image + "\", \"cycles\": 2, \"output\": \"manifest/\"},";
    manifest += "{\"image\": \"walk_00.JPG\", \"views\": 8, \"scale\": \"area\", "
                "\"output\": \"manifest/\", \"no_mask\": false}]}";
    fixtures::WriteFileBytes(Work("sprites.json"), Bytes(manifest.begin(), manifest.end()));
    std::filesystem::create_directories(Work("manifest"));
    ToolRun fromManifest = Run({"pack", "--from", "sprites.json", "-j", "3"});
    ASSERT_EQ(fromManifest.status, 0) << fromManifest.err;

    for (int i = 0; i < 7; ++i) {
        const std::string name = "s" + std::to_string(i) + ".TYX";
        const Bytes single = Packed("one/" + name);
        // The comparisons below ask only for equality, which files that are all empty would pass
        // too.
        ASSERT_FALSE(single.empty());
        EXPECT_EQ(Packed("args/" + name), single) << name;
        EXPECT_EQ(Packed("list/" + name), single) << name;
        EXPECT_EQ(Packed("manifest/" + name), single) << name;
        EXPECT_NE(batch.out.find("args/" + name + "\n"), std::string::npos) << batch.out;
    }
    EXPECT_EQ(Packed("list/walk.TYX"), Packed("one/walk.TYX"));
    EXPECT_EQ(Packed("manifest/walk.TYX"), Packed("one/walk.TYX"));
}

TEST_F(BatchTest, PackingTheSameInputsAgainGivesTheSameBytes) {
    WriteAll(EightViewSprite("walk", 12, 5));
    ASSERT_EQ(Run({"pack", "walk_00.JPG", "--views", "8", "-o", "first.tyx"}).status, 0);
    // Another time, another output name and folder: nothing of either is stored.
    std::filesystem::last_write_time(Work("walk_03.BMP"),
                                     std::filesystem::file_time_type::clock::now());
    std::filesystem::create_directories(Work("elsewhere"));
    // Names view 5 where the first run named view 0. With --views 8 both lead to the same members,
    // walk_00 to walk_07.
    ASSERT_EQ(Run({"pack", "walk_05.JPG", "--views", "8", "-o", "elsewhere/second.tyx"}).status, 0);
    EXPECT_EQ(Packed("first.tyx"), Packed("elsewhere/second.tyx"));
}

TEST_F(BatchTest, OneFailureIsNamedAndTheOthersStillPack) {
    const std::vector<std::string> images = WriteSprites(4);
    std::filesystem::remove(Work("s2.bmp"));
    // The error stream is compared as a whole below, so a warning about the mask of s3, all code
    // 3, must not get into it.
    std::vector<std::string> args = {"pack", "-j", "2", "--no-check"};
    args.insert(args.end(), images.begin(), images.end());
    ToolRun batch = Run(args);
    EXPECT_EQ(batch.status, 1);
    // First comes a line with the image as given, then the summary with the reason. The reason
    // uses the composed member name s2.BMP, though the file removed was s2.bmp.
    EXPECT_EQ(batch.err, "failed: s2.jpg\n"
                         "1 of 4 sprites failed:\n"
                         "- Couldn't create s2.TYX!\nError code x2\n"
                         "member file s2.BMP (view 0 mask) cannot be opened: " +
                             NoSuchFile() + "\n");
    for (const char* kept : {"s0.TYX", "s1.TYX", "s3.TYX"})
        EXPECT_TRUE(std::filesystem::exists(Work(kept))) << kept;
    EXPECT_FALSE(std::filesystem::exists(Work("s2.TYX")));
    EXPECT_EQ(batch.out.find("s2.TYX"), std::string::npos);

    ToolRun quiet = Run({"pack", "--quiet", "s0.jpg", "s1.jpg"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.out.empty());
}

TEST_F(BatchTest, LinesComeInInputOrderWhicheverSpriteFinishesFirst) {
    // The first sprite takes far longer than all the others together.
    WriteAll(OneViewSprite("big", 1600, 1200, std::vector<uint8_t>(1600 * 1200, 15)));
    std::vector<std::string> args = {"pack", "-j", "4", "big.jpg"};
    std::string expected = "big.TYX\n";
    // WriteSprites is called once, before the first pass, so all twelve files exist when pack
    // starts. Cutting four characters turns s10.jpg into s10, which gives the line s10.TYX.
    for (const std::string& image : WriteSprites(12)) {
        args.push_back(image);
        expected += image.substr(0, image.size() - 4) + ".TYX\n";
    }
    ToolRun batch = Run(args);
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.out, expected);
}

TEST_F(BatchTest, DepfileListsExactlyTheMemberFilesRead) {
    // The composed names are hero.JPG and hero.BMP; the files differ in case.
    WriteAll(OneViewSprite("hero", 8, 4, std::vector<uint8_t>(32, 15)));
    WriteAll(OneViewSprite("unread", 8, 4, std::vector<uint8_t>(32, 15)));
    ToolRun pack = Run({"pack", "hero.jpg", "-o", "out dir/hero.tyx", "--depfile", "hero.d"});
    ASSERT_EQ(pack.status, 1); // the folder is missing: no depfile either
    EXPECT_FALSE(std::filesystem::exists(Work("hero.d")));
    std::filesystem::create_directories(Work("out dir"));
    pack = Run({"pack", "hero.jpg", "-o", "out dir/hero.tyx", "--depfile", "hero.d"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    const Bytes depfile = fixtures::ReadFileBytes(Work("hero.d"));
    // Windows finds the files under the composed names itself, and reads them so.
    const std::string read = fixtures::kSystem.namesIgnoreCase ? "  hero.JPG \\\n  hero.BMP\n"
                                                               : "  hero.jpg \\\n  hero.bmp\n";
    // The space in the folder name is escaped, since a bare one would split the target in two.
    // Every input line but the last ends in a continuation.
    EXPECT_EQ(std::string(depfile.begin(), depfile.end()), "out\\ dir/hero.tyx: \\\n" + read);

    // Eight views read sixteen files; the one-view mask file is not read.
    WriteAll(EightViewSprite("walk", 8, 6));
    pack = Run({"pack", "walk_00.JPG", "--views", "8", "--mask-file", "unread.bmp", "--depfile",
                "walk.d"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    std::string expected = "walk.TYX:";
    // Members follow view by view, picture before mask: walk_00.JPG, walk_00.BMP, walk_01.JPG and
    // so on to walk_07.BMP.
    for (int k = 0; k < 8; ++k)
        for (const char* ext : {".JPG", ".BMP"})
            expected += " \\\n  walk_0" + std::to_string(k) + ext;
    const Bytes walk = fixtures::ReadFileBytes(Work("walk.d"));
    EXPECT_EQ(std::string(walk.begin(), walk.end()), expected + "\n");
}

TEST_F(BatchTest, PackWarnsOfArtNothingCanShowUnlessToldOtherwise) {
    // A strip cut short, a PNG under a JPEG name, an 8-bit mask.
    Bytes cut = fixtures::EncodeJpeg(fixtures::PatternImage(8, 4));
    cut.resize(cut.size() / 2);
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    fixtures::BmpLayout eightBit;
    eightBit.width = 8;
    eightBit.height = 4;
    eightBit.bitCount = 8;
    eightBit.colorEntries = 256;
    eightBit.rows = Bytes(32, 15);
    WriteAll(OneViewSprite("good", 8, 4, std::vector<uint8_t>(32, 15)));
    WriteAll({{"cut.jpg", cut},
              {"cut.bmp", fixtures::MakeBmp4(8, 4, std::vector<uint8_t>(32, 15))},
              {"png.JPG", png},
              {"png.BMP", fixtures::MakeBmp4(8, 4, std::vector<uint8_t>(32, 15))},
              {"deep.jpg", fixtures::EncodeJpeg(fixtures::PatternImage(8, 4))},
              {"deep.bmp", fixtures::MakeBmp(eightBit)}});
    const std::vector<std::string> images = {"good.jpg", "cut.jpg", "png.JPG", "deep.jpg"};
    // The warnings keep the order of the images although two threads share the work. Each gives
    // the image as typed, then the composed member name: cut.jpg, then cut.JPG.
    const std::string warnings =
        "warning: cut.jpg: cut.JPG is damaged: its picture does not decode [image-damaged]\n"
        "warning: png.JPG: png.JPG is not a JPEG file [image-not-jpeg]\n"
        "warning: deep.jpg: deep.BMP has 8 bits a pixel, not 4 [mask-not-4-bit]\n";
    const auto pack = [&](const char* option) {
        std::vector<std::string> args = {"pack", "-j", "2", "-o", "out/"};
        if (option)
            args.push_back(option);
        args.insert(args.end(), images.begin(), images.end());
        // Each call needs an empty folder: a deep.TYX left by an earlier call would break the last
        // expectation, that --check does not write it.
        std::filesystem::remove_all(Work("out"));
        std::filesystem::create_directory(Work("out"));
        return Run(args);
    };
    ToolRun warned = pack(nullptr);
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err, warnings);
    for (const char* written : {"good.TYX", "cut.TYX", "png.TYX", "deep.TYX"})
        EXPECT_TRUE(std::filesystem::exists(Work(std::string("out/") + written))) << written;

    ToolRun silent = pack("--no-check");
    EXPECT_EQ(silent.status, 0);
    EXPECT_EQ(silent.err, "");
    EXPECT_TRUE(std::filesystem::exists(Work("out/deep.TYX")));

    ToolRun refused = pack("--check");
    EXPECT_EQ(refused.status, 1);
    // With --check the three warnings turn into failures, but a refusal holds for its own sprite
    // only: good.jpg is still packed.
    EXPECT_NE(refused.err.find("3 of 4 sprites failed"), std::string::npos) << refused.err;
    EXPECT_EQ(std::filesystem::exists(Work("out/good.TYX")), true);
    EXPECT_FALSE(std::filesystem::exists(Work("out/deep.TYX")));
}

TEST_F(BatchTest, PackCheckRefusesSourceArtWithAProblem) {
    WriteAll(OneViewSprite("hero", 20, 12, std::vector<uint8_t>(240, 15)));
    // Replaces the mask by one half as wide. With --cycles 2 it would pass as one frame shared by
    // both cycles; without that option its size is wrong.
    fixtures::WriteFileBytes(Work("hero.bmp"),
                             fixtures::MakeBmp4(10, 12, std::vector<uint8_t>(120, 15)));
    ToolRun pack = Run({"pack", "--check", "hero.jpg"});
    EXPECT_EQ(pack.status, 1);
    EXPECT_EQ(pack.err, "hero.jpg was not packed: check found 1 problem\n"
                        "  hero.BMP is 10x12, its strip hero.JPG is 20x12 [mask-size]\n");
    EXPECT_FALSE(std::filesystem::exists(Work("hero.TYX")));
    ASSERT_EQ(Run({"pack", "hero.jpg"}).status, 0); // without --check it packs
}

// A list is read a line at a time within limits: an endless or binary file
// is refused with a message, not read into memory until it runs out.
TEST_F(BatchTest, AListWithoutLinesIsRefusedWithItsLimit) {
    fixtures::WriteFileBytes(Work("long.list"), Bytes(70000, 'a'));
    std::vector<std::pair<std::string, std::string>> cases = {
        {"long.list", "long.list line 1 is longer than 65536 bytes\n"},
    };
#ifndef _WIN32
    // This device never ends and holds no line end, so only the limit makes the read stop.
    cases.push_back({"/dev/zero", "/dev/zero line 1 is longer than 65536 bytes\n"});
#endif
    for (const auto& [list, message] : cases) {
        const ToolRun pack = Run({"pack", "--from", list});
        // Status 2 tells an unusable list from sprites that fail to pack, which give 1 in the
        // tests above.
        EXPECT_EQ(pack.status, 2);
        EXPECT_EQ(pack.err, message);
    }
}

} // namespace
} // namespace cli_test
