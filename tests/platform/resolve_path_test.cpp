#include "platform/file.h"

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/system_codes.h"

namespace {

using fixtures::TempDir;

void Touch(const std::string& path) {
    fixtures::WriteFileBytes(path, fixtures::Bytes{0});
}

TEST(ResolvePathIgnoringCase, ExistingPathIsKept) {
    TempDir dir;
    Touch(dir.file("walk.JPG"));
    Touch(dir.file("walk.jpg"));
    std::string path = dir.file("walk.JPG");
    EXPECT_EQ(ResolvePathIgnoringCase(path.c_str()), path);
}

// Where the file system ignores case itself, the name as given already
// opens the file and is kept.
TEST(ResolvePathIgnoringCase, SingleMatchInAnotherCaseIsFound) {
    TempDir dir;
    fixtures::WriteFileBytes(dir.file("walk_00.jpg"), fixtures::Bytes{7});
    Touch(dir.file("walk_01.jpg"));
    const std::string upper = dir.file("WALK_00.JPG");
    const std::string found = ResolvePathIgnoringCase(upper.c_str());
    EXPECT_EQ(found, fixtures::kSystem.namesIgnoreCase ? upper : dir.file("walk_00.jpg"));
    ScopedFile file(FileOpenRead(found.c_str(), FileSharing::Read));
    ASSERT_TRUE(file.valid());
    uint8_t byte = 0;
    uint32_t got = 0;
    ASSERT_TRUE(FileRead(file.get(), &byte, 1, &got));
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(CaseInsensitiveMatches(upper.c_str()),
              std::vector<std::string>{dir.file("walk_00.jpg")});
}

TEST(ResolvePathIgnoringCase, NoMatchOrSeveralGiveThePathUnchanged) {
    TempDir dir;
    Touch(dir.file("walk.jpg"));
    if (!fixtures::kSystem.namesIgnoreCase) { // two such names cannot coexist there
        Touch(dir.file("WALK.jpg"));
        std::string ambiguous = dir.file("Walk.JPG");
        EXPECT_EQ(ResolvePathIgnoringCase(ambiguous.c_str()), ambiguous);
    }
    std::string none = dir.file("run.jpg");
    EXPECT_EQ(ResolvePathIgnoringCase(none.c_str()), none);
    std::string noFolder = dir.file("nowhere/walk.jpg");
    EXPECT_EQ(ResolvePathIgnoringCase(noFolder.c_str()), noFolder);
}

TEST(ResolvePathIgnoringCase, OnlyTheLastElementIgnoresCase) {
    TempDir dir;
    Touch(dir.file("walk.jpg"));
    // The folder is looked up as given: an upper-cased folder is another folder.
    std::string upperFolder = dir.file("../" + Utf8FromPath(dir.path().filename()) + "X/WALK.JPG");
    EXPECT_EQ(ResolvePathIgnoringCase(upperFolder.c_str()), upperFolder);
}

// Lookups in one folder reuse its listing; a listing must never hide an entry
// added or removed after it was read, however soon after.
TEST(ResolvePathIgnoringCase, ChangesRightAfterALookupAreSeen) {
    if (fixtures::kSystem.namesIgnoreCase)
        GTEST_SKIP() << "the file system finds other cases itself";
    TempDir dir;
    Touch(dir.file("walk.jpg"));
    const std::string upper = dir.file("WALK.JPG"), run = dir.file("RUN.JPG");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(120)); // a settled listing
        EXPECT_EQ(ResolvePathIgnoringCase(upper.c_str()), dir.file("walk.jpg"));
        Touch(dir.file("run.jpg"));
        EXPECT_EQ(ResolvePathIgnoringCase(run.c_str()), dir.file("run.jpg"));
        Touch(dir.file("Walk.jpg")); // now ambiguous: refused
        EXPECT_EQ(ResolvePathIgnoringCase(upper.c_str()), upper);
        FileDelete(dir.file("Walk.jpg").c_str());
        FileDelete(dir.file("run.jpg").c_str());
        EXPECT_EQ(ResolvePathIgnoringCase(run.c_str()), run);
    }
}

// Short names in a folder that changes between lookups are answered without
// a listing; a second variant appearing must still make the name ambiguous.
TEST(ResolvePathIgnoringCase, ShortNamesInAChangingFolderStayExact) {
    if (fixtures::kSystem.namesIgnoreCase)
        GTEST_SKIP() << "the file system finds other cases itself";
    TempDir dir;
    const std::string upper = dir.file("A1.JPG");
    EXPECT_EQ(ResolvePathIgnoringCase(upper.c_str()), upper);
    Touch(dir.file("a1.jpg"));
    EXPECT_EQ(ResolvePathIgnoringCase(upper.c_str()), dir.file("a1.jpg"));
    Touch(dir.file("a1.Jpg"));
    EXPECT_EQ(ResolvePathIgnoringCase(upper.c_str()), upper);
    EXPECT_EQ(CaseInsensitiveMatches(upper.c_str()).size(), 2u);
    FileDelete(dir.file("a1.jpg").c_str());
    EXPECT_EQ(ResolvePathIgnoringCase(upper.c_str()), dir.file("a1.Jpg"));
}

} // namespace
