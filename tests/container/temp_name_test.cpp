/*
 * Checks how MakeTempName reserves a new file in the temporary folder and hands its path back in
 * the caller's buffer. Each test first makes a ScopedTmpDir, so the files it reserves land in a
 * folder of its own and can be counted. Where the folder itself matters, PointTempFolderAt then
 * redirects the lookup, which has to happen before the call.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sys/stat.h>

#include "container/temp_name.h"
#include "tests/fixtures/fixtures.h"

namespace fs = std::filesystem;

namespace {

std::string NameOf(const char* path) {
    return fs::path(path).filename().string();
}

TEST(MakeTempName, NullBufferGivesNull) {
    fixtures::ScopedTmpDir tmp;
    EXPECT_EQ(MakeTempName(nullptr, nullptr), nullptr);
    EXPECT_EQ(MakeTempName(nullptr, ".BMP"), nullptr);
    EXPECT_TRUE(tmp.entries().empty());
}

TEST(MakeTempName, CreatesAPrivateEmptyFileInTheTemporaryFolder) {
    fixtures::ScopedTmpDir tmp;
    char buffer[260];
    // Success returns the very buffer passed in, so the pointer serves as both result and success
    // flag. Its 260 bytes hold the 259 characters a path may have and the terminator.
    ASSERT_EQ(MakeTempName(buffer, nullptr), buffer);
    EXPECT_EQ(fs::path(buffer).parent_path(), tmp.path());
    EXPECT_TRUE(std::regex_match(NameOf(buffer), std::regex("SC[0-9A-F]+\\.TMP")))
        << NameOf(buffer);
    struct stat st;
    ASSERT_EQ(stat(buffer, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 0);
#ifndef _WIN32 // no permission bits there: the folder's access is inherited
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
    fs::remove(buffer);
}

TEST(MakeTempName, ExtensionReplacesTmpInTheFileNameOnly) {
    struct Case {
        const char* folder; // below the fresh temporary folder
        const char* ext;
        const char* namePattern;
    };
    // ".JPEG" has five characters and is cut to ".JPE"; in "./x" the slash becomes an underscore,
    // giving "._x".
    const Case cases[] = {
        {"plain", ".BMP", "SC[0-9A-F]+\\.BMP"},
        {"x.TMP", ".JPG", "SC[0-9A-F]+\\.JPG"}, // ".TMP" in the folder stays
        {"lower.case", ".JPG", "SC[0-9A-F]+\\.JPG"},
        {"plain", ".JPEG", "SC[0-9A-F]+\\.JPE"}, // four characters at most
        {"plain", "./x", "SC[0-9A-F]+\\._x"},    // no way out of the folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.ext);
        fixtures::ScopedTmpDir tmp;
        fs::path folder = tmp.path() / c.folder;
        fs::create_directory(folder);
        fixtures::PointTempFolderAt(Utf8FromPath(folder));
        char buffer[260];
        ASSERT_EQ(MakeTempName(buffer, c.ext), buffer);
        EXPECT_EQ(fs::path(buffer).parent_path(), folder) << "the folder is never upper-cased";
        EXPECT_TRUE(std::regex_match(NameOf(buffer), std::regex(c.namePattern))) << buffer;
        // The name with the extension is the reserved one; no .TMP is left.
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(folder))
            entries.push_back(e.path().filename().string());
        EXPECT_EQ(entries, std::vector<std::string>{NameOf(buffer)});
    }
}

TEST(MakeTempName, NamesAreDistinct) {
    fixtures::ScopedTmpDir tmp;
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        char buffer[260];
        // Odd rounds ask for .BMP and even ones keep .TMP. No file is removed between rounds, so
        // every earlier name is still taken when the next is chosen.
        ASSERT_NE(MakeTempName(buffer, i % 2 ? ".BMP" : nullptr), nullptr);
        names.insert(buffer);
    }
    EXPECT_EQ(names.size(), 200u);
    EXPECT_EQ(tmp.entries().size(), 200u);
}

TEST(MakeTempName, NoUsableFolderGivesNull) {
    fixtures::ScopedTmpDir tmp;
    char buffer[260];
    fixtures::PointTempFolderAt(tmp.file("missing"));
    EXPECT_EQ(MakeTempName(buffer, nullptr), nullptr);
    // A folder whose path leaves no room under the 259-character limit.
    fs::path deep = tmp.path() / std::string(250 - tmp.path().string().size(), 'd');
    // The folder path is 251 characters long. A separator, "SC" and ".BMP" take seven more, which
    // leaves a single character for the digits.
    fs::create_directory(deep);
    fixtures::PointTempFolderAt(Utf8FromPath(deep));
    EXPECT_EQ(MakeTempName(buffer, ".BMP"), nullptr);
    EXPECT_TRUE(fs::is_empty(deep));
}

} // namespace
