/*
 * Checks how a path is cut into drive, folder, name and extension, with one table of cases that is
 * the same on every system. Both kinds of slash end a folder, and the four parts of each case put
 * together give the path back.
 */
#include "platform/split_path.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* path;
    const char* drive;
    const char* folder;
    const char* name;
    const char* ext;
};

class SplitPathCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathCases, SplitsLikeEverySystem) {
    const SplitCase& c = GetParam();
    PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.drive, c.drive);
    EXPECT_EQ(parts.folder, c.folder);
    EXPECT_EQ(parts.name, c.name);
    EXPECT_EQ(parts.ext, c.ext);
}

// The extension starts at the last dot of the last element, so walk.tar.gz gives .gz and
// art.v2/walk gives none. A digit before the colon makes no drive.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPathCases,
    testing::Values(SplitCase{"C:\\art\\walk_00.jpg", "C:", "\\art\\", "walk_00", ".jpg"},
                    SplitCase{"/home/a/walk.tyx", "", "/home/a/", "walk", ".tyx"},
                    SplitCase{"d:art/sub\\walk", "d:", "art/sub\\", "walk", ""},
                    SplitCase{"art.v2/walk", "", "art.v2/", "walk", ""},
                    SplitCase{"walk.tar.gz", "", "", "walk.tar", ".gz"},
                    SplitCase{"/art/.hidden", "", "/art/", "", ".hidden"},
                    SplitCase{"folder/", "", "folder/", "", ""},
                    SplitCase{"1:walk", "", "", "1:walk", ""}, SplitCase{"", "", "", "", ""}));

} // namespace
