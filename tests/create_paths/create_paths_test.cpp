/*
 * Checks the route from what is entered for a new sprite to the packer's call. An image path is
 * cut to a base path and a name, that name completes the typed output path, and MakePackTyxArgs
 * joins both with flags and geometry into the arguments that CallPackTyx runs. The earlier tests
 * take the path functions one at a time; the last one packs real files in a temporary folder. The
 * path length limit is tested on Windows, its absence elsewhere.
 */
#include "container/create_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "container/packer.h"
#include "tests/fixtures/fixtures.h"

namespace {

struct BaseCase {
    const char* image;
    const char* basePath;
    const char* baseName;
};

class MakeBasePathTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(MakeBasePathTest, CutsAtFirstUnderscoreZeroAndDropsExtension) {
    const BaseCase& c = GetParam();
    // Both strings start with text that must not survive: the row with an empty image expects both
    // empty, so the function has to assign them even when there is nothing to cut.
    std::string basePath = "stale", baseName = "stale";
    EXPECT_EQ(MakeBasePath(c.image, &basePath, &baseName), S_OK);
    EXPECT_EQ(basePath, c.basePath);
    EXPECT_EQ(baseName, c.baseName);
}

// The cut is at the first "_0" of the file name, so my_0ld_03 gives my, while walk_10 holds no
// "_0" and stays whole. A dot in a folder name, as in art.v2, does not start an extension. For
// _00.jpg the name is empty and the base path ends at the separator.
INSTANTIATE_TEST_SUITE_P(
    Images, MakeBasePathTest,
    ::testing::Values(BaseCase{R"(C:\art\walk_00.jpg)", R"(C:\art\walk)", "walk"},
                      BaseCase{R"(C:\art\walk.jpg)", R"(C:\art\walk)", "walk"},
                      BaseCase{R"(C:\art\walk_10.jpg)", R"(C:\art\walk_10)", "walk_10"},
                      BaseCase{R"(C:\art\my_0ld_03.jpg)", R"(C:\art\my)", "my"},
                      BaseCase{R"(C:\art\walk.png)", R"(C:\art\walk)", "walk"},
                      BaseCase{R"(C:\art.v2\walk_07)", R"(C:\art.v2\walk)", "walk"},
                      BaseCase{"/home/ann/run_03.JPG", "/home/ann/run", "run"},
                      BaseCase{"mixed\\dir/run_0.jpg", "mixed\\dir/run", "run"},
                      BaseCase{"/art/_00.jpg", "/art/", ""}, BaseCase{"", "", ""}));

struct OutputCase {
    const char* typed;
    const char* output;
};

class MakeOutputPathTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(MakeOutputPathTest, CompletesMissingNameOrExtension) {
    const OutputCase& c = GetParam();
    std::string output;
    EXPECT_EQ(MakeOutputPath(c.typed, "walk", &output), S_OK);
    EXPECT_EQ(output, c.output);
}

// A typed path is kept when its last part has both a name and an extension. Otherwise everything
// after the last separator or drive colon is replaced, so D:\out\hero becomes D:\out\walk.TYX and
// not hero.TYX.
INSTANTIATE_TEST_SUITE_P(Outputs, MakeOutputPathTest,
                         ::testing::Values(OutputCase{R"(D:\out\hero.tyx)", R"(D:\out\hero.tyx)"},
                                           OutputCase{R"(D:\out\)", R"(D:\out\walk.TYX)"},
                                           OutputCase{R"(D:\out\hero)", R"(D:\out\walk.TYX)"},
                                           OutputCase{R"(D:\out\.tyx)", R"(D:\out\walk.TYX)"},
                                           OutputCase{"D:hero", "D:walk.TYX"},
                                           OutputCase{"out/hero.tyx", "out/hero.tyx"},
                                           OutputCase{"", "walk.TYX"}));

// A typed output that names an existing folder is that folder, with or
// without the trailing separator and whatever its name looks like; every
// other typed output keeps the rule of the table above.
TEST(MakeOutputPath, ExistingFolderIsTheFolderToWriteInto) {
    fixtures::TempDir dir;
    const std::string root = dir.path().string();
    // The folders must exist before the calls, because here the disk decides: "out" is found and
    // gets walk.TYX inside it, while "missing" is not found and has its last part replaced by
    // walk.TYX.
    std::filesystem::create_directory(dir.file("out"));
    std::filesystem::create_directory(dir.file("set.v2"));
    fixtures::WriteFileBytes(dir.file("hero.tyx"), {1});
    const OutputCase cases[] = {
        {"out", "out/walk.TYX"}, {"out/", "out/walk.TYX"}, {"set.v2", "set.v2/walk.TYX"},
        {"missing", "walk.TYX"}, {"hero.tyx", "hero.tyx"}, {"missing.tyx", "missing.tyx"},
    };
    for (const OutputCase& c : cases) {
        std::string output;
        EXPECT_EQ(MakeOutputPath(root + "/" + c.typed, "walk", &output), S_OK) << c.typed;
        EXPECT_EQ(output, root + "/" + c.output) << c.typed;
    }
}

#ifdef _WIN32
// The limit counts characters without the closing null: 252 + 7 for abcdefg is 259 and fits, one
// more letter makes 260.
TEST(CreatePathLimit, BasePathOf259FitsAnd260IsRefusedWhole) {
    std::string folder = "/" + std::string(250, 'f') + "/"; // 252 characters
    std::string basePath, baseName;
    EXPECT_EQ(MakeBasePath(folder + "abcdefg_00.jpg", &basePath, &baseName), S_OK);
    EXPECT_EQ(basePath.size(), 259u);
    EXPECT_EQ(MakeBasePath(folder + "abcdefgh_00.jpg", &basePath, &baseName), E_INVALIDARG);
    EXPECT_EQ(basePath, folder + "abcdefgh"); // not cut down to fit
}

// Only a path that had to be completed is measured. The typed one below has 251 + 20 + 4 = 275
// characters and is still accepted unchanged.
TEST(CreatePathLimit, CompletedOutputOver259IsRefusedButTypedPathIsNot) {
    std::string folder = "/" + std::string(249, 'o') + "/"; // 251 characters
    std::string output;
    EXPECT_EQ(MakeOutputPath(folder, "walk", &output), S_OK); // + "walk.TYX" = 259
    EXPECT_EQ(output.size(), 259u);
    EXPECT_EQ(MakeOutputPath(folder, "walks", &output), E_INVALIDARG);
    EXPECT_EQ(output, folder + "walks.TYX");
    std::string typed = folder + std::string(20, 'n') + ".tyx";
    EXPECT_EQ(MakeOutputPath(typed, "walk", &output), S_OK);
    EXPECT_EQ(output, typed);
}
#else
TEST(CreatePathLimit, PathsOfAnyLengthAreComposed) {
    const std::string folder = "/" + std::string(400, 'f') + "/";
    std::string basePath, baseName, output;
    EXPECT_EQ(MakeBasePath(folder + "walk_00.jpg", &basePath, &baseName), S_OK);
    EXPECT_EQ(basePath, folder + "walk");
    EXPECT_EQ(MakeOutputPath(folder, "walk", &output), S_OK);
    EXPECT_EQ(output, folder + "walk.TYX");
}
#endif

// Each geometry field gets a number of its own, so two swapped arguments show up in the
// comparison. Fields not set here keep the defaults of CreateValues, and the next test relies on
// those for its flags, cycles and views.
CreateValues SampleValues() {
    CreateValues v;
    v.baseFileName = "/art/walk_00.jpg";
    v.outputFile = "/out/";
    v.xOffset = 11;
    v.yOffset = -12;
    v.tileWidth = 13;
    v.tileHeight = 14;
    v.tileMidX = 15;
    v.tileMidY = 16;
    return v;
}

TEST(MakePackTyxArgs, PassesPathsAndGeometryInPackerOrder) {
    PackTyxArgs args;
    ASSERT_EQ(MakePackTyxArgs(SampleValues(), &args), S_OK);
    EXPECT_EQ(args.outputPath, "/out/walk.TYX");
    EXPECT_EQ(args.basePath, "/art/walk");
    EXPECT_EQ(args.extension, "JPG");
    EXPECT_EQ(args.flags, 0x40001u); // Outdoors with mask, the dialog's opening state
    EXPECT_EQ(args.cycles, 1);
    EXPECT_EQ(args.views, 1);
    EXPECT_EQ(args.xOffset, 11);
    EXPECT_EQ(args.yOffset, -12);
    EXPECT_EQ(args.tileWidth, 13);
    EXPECT_EQ(args.tileHeight, 14);
    EXPECT_EQ(args.tileMidX, 15);
    EXPECT_EQ(args.tileMidY, 16);
    EXPECT_FALSE(args.maskPath.has_value());
}

TEST(MakePackTyxArgs, FlagsFromScaleIndexAndMaskBox) {
    struct Case {
        int32_t scale;
        bool hasMask;
        uint32_t flags;
    };
    // The expected flags are 0x10000 shifted left by the scale index, with bit 0 added for the
    // mask: index 2 with a mask gives 0x40000 | 1 = 0x40001.
    for (Case c : {Case{0, true, 0x10001}, Case{1, false, 0x20000}, Case{2, true, 0x40001},
                   Case{3, false, 0x80000}}) {
        CreateValues v = SampleValues();
        v.scale = c.scale;
        v.hasMask = c.hasMask;
        PackTyxArgs args;
        ASSERT_EQ(MakePackTyxArgs(v, &args), S_OK) << c.scale;
        EXPECT_EQ(args.flags, c.flags) << c.scale;
    }
    // These lie one step outside the valid indexes 0 to 3.
    for (int32_t bad : {-1, 4}) {
        CreateValues v = SampleValues();
        v.scale = bad;
        PackTyxArgs args;
        EXPECT_EQ(MakePackTyxArgs(v, &args), E_INVALIDARG) << bad;
    }
}

TEST(MakePackTyxArgs, ViewsCyclesAndMaskPathPassedAsTheDialogHasThem) {
    struct Case {
        bool multipleViews;
        bool hasMask;
        int32_t cycles;
        const char* maskFile;
        int32_t views;
        const char* maskPath; // null: no mask argument
    };
    // The mask path depends on the mask file alone, not on the mask box: the third row has the box
    // off and still passes /m/x.bmp, the first has it on and passes none. Cycle counts of 0 and -3
    // go through unchanged.
    for (Case c : {Case{false, true, 4, "", 1, nullptr}, Case{true, true, 0, "", 8, nullptr},
                   Case{false, false, -3, "/m/x.bmp", 1, "/m/x.bmp"},
                   Case{true, true, 2, "/m/x.bmp", 8, "/m/x.bmp"}}) {
        CreateValues v = SampleValues();
        v.multipleViews = c.multipleViews;
        v.hasMask = c.hasMask;
        v.numberCycles = c.cycles;
        v.maskFile = c.maskFile;
        PackTyxArgs args;
        ASSERT_EQ(MakePackTyxArgs(v, &args), S_OK);
        EXPECT_EQ(args.views, c.views);
        EXPECT_EQ(args.cycles, c.cycles); // the packer corrects it, not us
        if (c.maskPath) {
            // Must be an ASSERT, since the next line dereferences the optional.
            ASSERT_TRUE(args.maskPath.has_value());
            EXPECT_EQ(*args.maskPath, c.maskPath);
        } else {
            EXPECT_FALSE(args.maskPath.has_value());
        }
    }
}

#ifdef _WIN32
// The output path has to be filled in even though the base path is refused, because the failure
// text is built from it.
TEST(MakePackTyxArgs, TooLongPathIsRefusedAndTheMessageStillNamesTheOutput) {
    CreateValues v = SampleValues();
    v.baseFileName = "/" + std::string(300, 'a') + "/walk_00.jpg";
    v.outputFile = "/out/hero.tyx";
    PackTyxArgs args;
    EXPECT_EQ(MakePackTyxArgs(v, &args), E_INVALIDARG);
    EXPECT_EQ(args.outputPath, "/out/hero.tyx");

    v = SampleValues();
    v.outputFile = "/" + std::string(300, 'o') + "/";
    // The arguments still hold the output of the first call, so the comparison below also shows
    // that a refused call replaces it.
    EXPECT_EQ(MakePackTyxArgs(v, &args), E_INVALIDARG);
    EXPECT_EQ(args.outputPath, v.outputFile + "walk.TYX");
}
#endif

// E_INVALIDARG and E_FAIL are negative as signed 32-bit numbers, so the text must show their
// unsigned bits, while a small code such as 2 gets no padding.
TEST(CreateFailureText, UnsignedLowerCaseHexWithoutLeadingZeros) {
    EXPECT_EQ(CreateFailureText("/out/walk.TYX", E_INVALIDARG),
              "Couldn't create /out/walk.TYX!\nError code x80070057");
    EXPECT_EQ(CreateFailureText("a.tyx", 2), "Couldn't create a.tyx!\nError code x2");
    EXPECT_EQ(CreateFailureText("a.tyx", E_FAIL), "Couldn't create a.tyx!\nError code x80004005");
}

TEST(CallPackTyx, PacksTheMembersTheDerivedBasePathNames) {
    fixtures::TempDir dir;
    fixtures::WriteFileBytes(dir.file("walk.JPG"),
                             fixtures::EncodeJpeg(fixtures::PatternImage(8, 4)));
    CreateValues v;
    v.baseFileName = dir.file("walk_00.png"); // only folder and name count
    v.outputFile = dir.path().string() + "/";
    // No walk.BMP is written, so the mask has to be off for the first pack to succeed.
    v.hasMask = false;
    PackTyxArgs args;
    ASSERT_EQ(MakePackTyxArgs(v, &args), S_OK);
    ASSERT_EQ(CallPackTyx(args), S_OK);
    fixtures::Bytes packed = fixtures::ReadFileBytes(dir.file("walk.TYX"));
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x78);
    EXPECT_EQ(packed[1], 0x9C);

    v.hasMask = true; // walk.BMP does not exist
    v.outputFile = dir.file("masked.tyx");
    // The arguments are reused, and the mask file is still empty, so the packer looks for the mask
    // beside the image under the base path.
    ASSERT_EQ(MakePackTyxArgs(v, &args), S_OK);
    EXPECT_EQ(CallPackTyx(args), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.file("masked.tyx")));
}

} // namespace
