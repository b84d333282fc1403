// extract: every member back as a file, byte for byte.
#include <filesystem>

#include "cli_fixture.h"
#include "platform/join_path.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace cli_test {
namespace {

// Adds nothing to the shared set-up; it only gives the tests their suite name.
class ExtractTest : public CliTest {};

// The listed paths keep the separator the user typed in the folder; a folder
// without one gets the system's own ('\' on Windows).
std::string Under(const std::string& folder, const std::string& name) {
    return folder + kNativeSeparator + name;
}

TEST_F(ExtractTest, EightViewsComeBackByteIdenticalWithViewSuffixes) {
    const auto files = EightViewSprite("walk", 10, 4);
    WriteAll(files);
    // The container gets another name than the files, so the names checked below can only come
    // from the container.
    ASSERT_EQ(Run({"pack", "walk_00.JPG", "--views", "8", "-o", "hero.tyx"}).status, 0);
    // Neither folder level exists yet; extract has to create both.
    ToolRun extract = Run({"extract", "hero.tyx", "-d", "back/deeper"});
    ASSERT_EQ(extract.status, 0) << extract.err;
    std::string listed;
    for (const SpriteFile& f : files) {
        // Drops the four letters of "walk" and keeps the rest: walk_03.BMP becomes hero_03.BMP.
        const std::string name = "hero" + f.name.substr(4); // hero_0k.JPG / .BMP
        listed += "back/deeper/" + name + "\n";
        EXPECT_EQ(fixtures::ReadFileBytes(Work("back/deeper/" + name)), f.bytes) << name;
    }
    EXPECT_EQ(extract.out, listed);
    // Eight images and eight masks. The count would reveal any file beyond those compared above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Work("back/deeper")), {}), 16);
}

TEST_F(ExtractTest, OneViewUsesTheContainerNameAlone) {
    const auto files = OneViewSprite("hero", 8, 4, std::vector<uint8_t>(32, 4));
    WriteAll(files);
    // Only the last extension is dropped, so "sprites.v2" stays whole. The files come out as .JPG
    // and .BMP although they were packed from lower-case names.
    ASSERT_EQ(Run({"pack", "hero.jpg", "-o", "sprites.v2.tyx"}).status, 0);
    ToolRun extract = Run({"extract", "sprites.v2.tyx", "--dir", "."});
    ASSERT_EQ(extract.status, 0) << extract.err;
    EXPECT_EQ(extract.out, Under(".", "sprites.v2.JPG\n") + Under(".", "sprites.v2.BMP\n"));
    EXPECT_EQ(fixtures::ReadFileBytes(Work("sprites.v2.JPG")), files[0].bytes);
    EXPECT_EQ(fixtures::ReadFileBytes(Work("sprites.v2.BMP")), files[1].bytes);

    // hero.bmp is still in the folder, so it is the option that keeps the mask out and leaves one
    // member to extract.
    ASSERT_EQ(Run({"pack", "hero.jpg", "--no-mask", "-o", "plain.tyx"}).status, 0);
    ASSERT_EQ(Run({"extract", "plain.tyx", "-d", "plain"}).status, 0);
    EXPECT_EQ(std::filesystem::directory_iterator(Work("plain"))->path().filename(), "plain.JPG");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Work("plain")), {}), 1);
}

// A one-view header holds an image and a mask; a record after them is not
// read, let alone written out.
TEST_F(ExtractTest, RecordsBeyondWhatTheHeaderHoldsAreNotExtracted) {
    RawContainer raw;
    raw.flags = 0x1;
    raw.views = 1;
    raw.records = {Bytes{1}, Bytes{2}, Bytes{3}};
    fixtures::WriteFileBytes(Work("odd.tyx"), PackRaw(raw));
    ToolRun extract = Run({"extract", "odd.tyx", "-d", "odd"});
    ASSERT_EQ(extract.status, 0) << extract.err;
    EXPECT_EQ(extract.out, Under("odd", "odd.JPG\n") + Under("odd", "odd.BMP\n"));
    EXPECT_EQ(fixtures::ReadFileBytes(Work("odd/odd.BMP")), Bytes{2});
    EXPECT_FALSE(std::filesystem::exists(Work("odd/odd_01.JPG")));
}

TEST_F(ExtractTest, FailuresWriteNoMembers) {
    fixtures::WriteFileBytes(Work("not.tyx"), Bytes{1, 2, 3, 4});
    ToolRun bad = Run({"extract", "not.tyx", "-d", "out"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "not.tyx: not a TYX container (not a zlib stream)\n");
    EXPECT_FALSE(std::filesystem::exists(Work("out")));

    WriteAll(OneViewSprite("hero", 8, 4, {}));
    ASSERT_EQ(Run({"pack", "hero.jpg", "--no-mask"}).status, 0);
    fixtures::WriteFileBytes(Work("afile"), Bytes{0});
    ToolRun blocked = Run({"extract", "hero.TYX", "-d", "afile/sub"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err.rfind("cannot create the folder afile/sub: ", 0), 0u) << blocked.err;

    std::filesystem::create_directories(Work("taken/hero.JPG")); // a folder where the file goes
    ToolRun taken = Run({"extract", "hero.TYX", "-d", "taken"});
    EXPECT_EQ(taken.status, 1);
    EXPECT_EQ(taken.err.rfind("cannot create " + Under("taken", "hero.JPG: "), 0), 0u) << taken.err;
    EXPECT_TRUE(std::filesystem::is_directory(Work("taken/hero.JPG")));
}

// Each member goes to a new file renamed into place: a hard link already in
// the folder is replaced, and the file it shares its bytes with, outside
// the folder, is left as it was.
TEST_F(ExtractTest, AHardLinkInTheFolderIsReplacedNotWrittenThrough) {
    WriteAll(OneViewSprite("hero", 8, 4, {}));
    ASSERT_EQ(Run({"pack", "hero.jpg", "--no-mask"}).status, 0);
    const Bytes outside = {'k', 'e', 'e', 'p'};
    fixtures::WriteFileBytes(Work("outside.JPG"), outside);
    std::filesystem::create_directory(Work("out"));
    std::filesystem::create_hard_link(Work("outside.JPG"), Work("out/hero.JPG"));
    ToolRun extract = Run({"extract", "hero.TYX", "-d", "out"});
    ASSERT_EQ(extract.status, 0) << extract.err;
    EXPECT_EQ(fixtures::ReadFileBytes(Work("outside.JPG")), outside);
    EXPECT_EQ(fixtures::ReadFileBytes(Work("out/hero.JPG")),
              fixtures::ReadFileBytes(Work("hero.jpg")));
    EXPECT_EQ(std::filesystem::directory_entry(Work("out/hero.JPG")).hard_link_count(), 1u);
}

#ifndef _WIN32
// A pipe where a member goes is refused at once rather than opened (which
// would wait for a reader for ever), and nothing is left beside it.
TEST_F(ExtractTest, ANonRegularTargetIsRefused) {
    WriteAll(OneViewSprite("hero", 8, 4, {}));
    ASSERT_EQ(Run({"pack", "hero.jpg", "--no-mask"}).status, 0);
    std::filesystem::create_directory(Work("out"));
    ASSERT_EQ(mkfifo(Work("out/hero.JPG").c_str(), 0600), 0);
    ToolRun extract = Run({"extract", "hero.TYX", "-d", "out"});
    EXPECT_EQ(extract.status, 1);
    EXPECT_EQ(extract.err,
              "cannot create out/hero.JPG: it is a folder, link or device, not a file\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Work("out")),
                            std::filesystem::directory_iterator()),
              1);
}
#endif

// Names beyond ASCII reach the tool whole (on Windows through the wide
// command line) and come back as typed.
TEST_F(ExtractTest, NamesBeyondAsciiPackAndExtract) {
    // The escape ends at the r, which is not a hexadecimal digit; a letter from a to f there would
    // be read as part of it.
    const std::string name = "h\xC3\xA9ros"; // "héros"
    WriteAll(OneViewSprite(name, 8, 4, std::vector<uint8_t>(32, 4)));
    ToolRun pack = Run({"pack", name + ".jpg", "-o", name + ".tyx"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    // Two levels, so non-ASCII names are used for creating folders as well as files.
    const std::string folder = "\xD0\xB4/\xE2\x82\xAC"; // "д/€"
    ToolRun extract = Run({"extract", name + ".tyx", "-d", folder});
    ASSERT_EQ(extract.status, 0) << extract.err;
    EXPECT_EQ(extract.out, folder + "/" + name + ".JPG\n" + folder + "/" + name + ".BMP\n");
    EXPECT_EQ(fixtures::ReadFileBytes(Work(folder + "/" + name + ".JPG")),
              fixtures::ReadFileBytes(Work(name + ".jpg")));
}

} // namespace
} // namespace cli_test
