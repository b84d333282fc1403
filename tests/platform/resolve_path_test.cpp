#include "platform/file.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/fixtures/fixtures.h"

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

TEST(ResolvePathIgnoringCase, SingleMatchInAnotherCaseIsFound) {
    TempDir dir;
    Touch(dir.file("walk_00.jpg"));
    Touch(dir.file("walk_01.jpg"));
    EXPECT_EQ(ResolvePathIgnoringCase(dir.file("WALK_00.JPG").c_str()), dir.file("walk_00.jpg"));
}

TEST(ResolvePathIgnoringCase, NoMatchOrSeveralGiveThePathUnchanged) {
    TempDir dir;
    Touch(dir.file("walk.jpg"));
    Touch(dir.file("WALK.jpg"));
    std::string ambiguous = dir.file("Walk.JPG");
    EXPECT_EQ(ResolvePathIgnoringCase(ambiguous.c_str()), ambiguous);
    std::string none = dir.file("run.jpg");
    EXPECT_EQ(ResolvePathIgnoringCase(none.c_str()), none);
    std::string noFolder = dir.file("nowhere/walk.jpg");
    EXPECT_EQ(ResolvePathIgnoringCase(noFolder.c_str()), noFolder);
}

TEST(ResolvePathIgnoringCase, OnlyTheLastElementIgnoresCase) {
    TempDir dir;
    Touch(dir.file("walk.jpg"));
    // The folder is looked up as given: an upper-cased folder is another folder.
    std::string upperFolder =
        dir.path().string() + "/../" + dir.path().filename().string() + "X/WALK.JPG";
    EXPECT_EQ(ResolvePathIgnoringCase(upperFolder.c_str()), upperFolder);
}

} // namespace
