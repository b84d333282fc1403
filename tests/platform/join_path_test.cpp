/*
 * Checks two string helpers: joining a folder and a file name, and turning a system error number
 * into text. The join cases run as one table whose last rows differ by platform, and a failing row
 * prints its folder. The error text is compared word for word only off Windows; elsewhere just its
 * shape is checked.
 */
#include <gtest/gtest.h>

#include "platform/join_path.h"
#include "platform/system_error.h"
#include "tests/fixtures/system_codes.h"

namespace {

TEST(JoinPath, KeepsTheSeparatorTheFolderHasElseTheSystemsOwn) {
    const std::string native(1, kNativeSeparator);
    const struct {
        const char* folder;
        std::string joined;
    } cases[] = {
        {"", "a.JPG"},
        {"out", "out" + native + "a.JPG"},
        {".", "." + native + "a.JPG"},
        {"back/deeper", "back/deeper/a.JPG"},
        {"out/", "out/a.JPG"},
#ifdef _WIN32
        {"back\\deeper", "back\\deeper\\a.JPG"},
        {"C:\\art/out", "C:\\art/out/a.JPG"},
        {"out\\", "out\\a.JPG"},
#else // '\' is part of a name here
        {"back\\deeper", "back\\deeper/a.JPG"},
#endif
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.folder, "a.JPG"), c.joined) << c.folder;
}

// The texts go into messages that continue after them.
TEST(SystemErrorText, GivesTheSystemsTextWithoutItsEnding) {
    const std::string missing = SystemErrorText(2);
#ifndef _WIN32
    EXPECT_EQ(missing, "No such file or directory");
#endif
    EXPECT_FALSE(missing.empty());
    // Two different codes must give two different texts, so one fixed fallback string for every
    // code would fail here.
    EXPECT_NE(missing, SystemErrorText(fixtures::kSystem.readOnlyWrite));
    for (const int error :
         {2, fixtures::kSystem.missingFolder, fixtures::kSystem.sharingViolation}) {
        const std::string text = SystemErrorText(error);
        ASSERT_FALSE(text.empty()) << error;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text.back(), '.') << text;
    }
}

} // namespace
