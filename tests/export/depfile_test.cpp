/*
 * Checks the dependency file that tells make or ninja which inputs an output was made from. The
 * tests build on each other: first the escaping of a single path, then the text of a whole rule,
 * then that text written to disk. A path that cannot be spelled is refused, and this refusal has
 * to carry through all three levels.
 */
#include <gtest/gtest.h>

#include "export/depfile.h"
#include "tests/fixtures/fixtures.h"

namespace {

TEST(EscapeDepfilePath, SpellsWhatMakeAndNinjaReadBack) {
    const struct {
        const char* path;
        const char* escaped; // null: refused
    } cases[] = {
        {"sprites/walk_00.jpg", "sprites/walk_00.jpg"},
        {"my sprites/walk 00.jpg", "my\\ sprites/walk\\ 00.jpg"},
        {"cost$5.jpg", "cost$$5.jpg"},
        {"take#2.bmp", "take\\#2.bmp"},
        {"C:\\art\\walk.jpg", "C:\\art\\walk.jpg"}, // backslashes elsewhere stay single
        {"odd\\ name.jpg", "odd\\\\\\ name.jpg"},   // a backslash before a space is doubled
        {"two\\\\#.jpg", "two\\\\\\\\\\#.jpg"},
        {"", nullptr},
        {"line\nbreak.jpg", nullptr},
        {"carriage\rreturn.jpg", nullptr},
        {"ends\\", nullptr},
    };
    // In the "two" case both backslashes before # are doubled and one more escapes the # itself,
    // which makes five.
    for (const auto& c : cases) {
        std::string escaped;
        const bool ok = EscapeDepfilePath(c.path, &escaped);
        EXPECT_EQ(ok, c.escaped != nullptr) << c.path;
        // A null expectation must not reach the comparison, since a std::string cannot be compared
        // with a null pointer.
        if (ok && c.escaped) {
            EXPECT_EQ(escaped, c.escaped) << c.path;
        }
    }
}

TEST(DepfileText, ListsEachInputOnceUnderTheOutput) {
    std::string text;
    // The repeated "a b.jpg" is dropped and the rest keep their first-seen order.
    ASSERT_TRUE(DepfileText("out/walk.tyx", {"a b.jpg", "c.bmp", "a b.jpg"}, &text).ok());
    EXPECT_EQ(text, "out/walk.tyx: \\\n  a\\ b.jpg \\\n  c.bmp\n");
    // Without inputs the rule ends at the colon, with no continuation line.
    ASSERT_TRUE(DepfileText("x.tyx", {}, &text).ok());
    EXPECT_EQ(text, "x.tyx:\n");
    EXPECT_EQ(DepfileText("x.tyx", {"bad\n"}, &text).status, ExportStatus::Unrepresentable);
}

TEST(WriteDepfile, WritesTheWholeFileOrNone) {
    fixtures::TempDir dir;
    ASSERT_TRUE(WriteDepfile(dir.file("walk.d"), "walk.tyx", {"walk.jpg"}).ok());
    const fixtures::Bytes bytes = fixtures::ReadFileBytes(dir.file("walk.d"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "walk.tyx: \\\n  walk.jpg\n");
    // Writes over an existing file on purpose, so that the checks below can show the refusal left
    // its bytes alone.
    EXPECT_EQ(WriteDepfile(dir.file("walk.d"), "walk.tyx", {"ends\\"}).status,
              ExportStatus::Unrepresentable);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"walk.d"}); // the old one, untouched
    EXPECT_EQ(fixtures::ReadFileBytes(dir.file("walk.d")), bytes);
}

} // namespace
