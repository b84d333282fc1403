/*
 * Checks the file layer against real files in temporary folders: opening, creating, sharing,
 * deleting and the error code left by a refusal. Each test has a folder of its own, prepares files
 * through the fixtures and then acts through the layer, so that the layer is not judged by its own
 * output alone. Codes that differ between systems come from kSystem, and LastSystemError is read
 * right after the call that failed. Handles in inner scopes must be closed before the next step,
 * since an open one can shut out others.
 */
#include "platform/file.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/replace_file.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/system_codes.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using fixtures::Bytes;
using fixtures::kSystem;
using fixtures::TempDir;

TEST(FileLayer, MissingFileGivesSystemErrorTwo) {
    TempDir dir;
    std::string missing = dir.file("missing.bmp");
    EXPECT_EQ(FileOpenRead(missing.c_str(), FileSharing::Read), kNoFile);
    EXPECT_EQ(LastSystemError(), 2);
    // Deleting a missing file is a failure too, with the same code as opening it.
    EXPECT_FALSE(FileDelete(missing.c_str()));
    EXPECT_EQ(LastSystemError(), 2);
    EXPECT_FALSE(PathExists(missing.c_str()));
}

TEST(FileLayer, WriteSeekReadRoundTrip) {
    TempDir dir;
    std::string path = dir.file("data.bin");
    {
        // The writer holds the file exclusively, so its scope has to end before the file is opened
        // for reading.
        ScopedFile out(FileCreateWrite(path.c_str(), FileSharing::Exclusive));
        ASSERT_TRUE(out.valid());
        ASSERT_TRUE(FileWrite(out.get(), "0123456789", 10));
    }
    ScopedFile in(FileOpenRead(path.c_str(), FileSharing::Read));
    ASSERT_TRUE(in.valid());
    uint64_t size = 0;
    ASSERT_TRUE(FileSize(in.get(), &size));
    EXPECT_EQ(size, 10u);
    // From offset 6 of 10 bytes only 4 remain, fewer than the 8 asked for.
    ASSERT_TRUE(FileSeek(in.get(), 6));
    char buffer[8] = {};
    uint32_t got = 0;
    ASSERT_TRUE(FileRead(in.get(), buffer, sizeof buffer, &got));
    EXPECT_EQ(std::string(buffer, got), "6789"); // short count at the end
    // Reading at the end succeeds with a count of 0; a caller tells the end by the count, not by
    // the return value.
    ASSERT_TRUE(FileRead(in.get(), buffer, sizeof buffer, &got));
    EXPECT_EQ(got, 0u);
}

TEST(FileLayer, CreateWriteTruncatesAnExistingFile) {
    TempDir dir;
    std::string path = dir.file("old.bin");
    fixtures::WriteFileBytes(path, Bytes(100, 1));
    {
        ScopedFile out(FileCreateWrite(path.c_str(), FileSharing::Exclusive));
        ASSERT_TRUE(out.valid());
        ASSERT_TRUE(FileWrite(out.get(), "ab", 2));
    }
    // Comparing the whole content shows that none of the 100 old bytes is left behind the two new
    // ones.
    EXPECT_EQ(fixtures::ReadFileBytes(path), (Bytes{'a', 'b'}));
}

// A symbolic link (on Windows a reparse point) is never written through.
TEST(FileLayer, WritingNeverFollowsASymbolicLink) {
    TempDir dir;
    std::string target = dir.file("target.bin");
    std::string link = dir.file("link.bin");
    fixtures::WriteFileBytes(target, Bytes{1, 2, 3});
    if (!fixtures::MakeSymbolicLink(target, link))
        GTEST_SKIP() << "this system makes no symbolic link here";
    EXPECT_EQ(FileCreateWrite(link.c_str(), FileSharing::Exclusive), kNoFile);
    EXPECT_EQ(LastSystemError(), kSystem.linkRefused);
    // Neither way of creating a file may go through the link, and the target's bytes are compared
    // after both attempts.
    EXPECT_EQ(FileCreateNew(link.c_str()), kNoFile);
    EXPECT_EQ(fixtures::ReadFileBytes(target), (Bytes{1, 2, 3}));
}

TEST(FileLayer, CreateNewRefusesAnExistingName) {
    TempDir dir;
    std::string path = dir.file("new.tmp");
    FileHandle file = FileCreateNew(path.c_str());
    ASSERT_NE(file, kNoFile);
    // Closed first, so that the refusal below comes from the existing name and not from an open
    // handle.
    FileClose(file);
#ifndef _WIN32 // Windows has no permission bits: the folder's access is inherited
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Only the owner may read and write the new file; group and others get nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
    EXPECT_EQ(FileCreateNew(path.c_str()), kNoFile);
    EXPECT_EQ(LastSystemError(), kSystem.nameTaken);
}

TEST(FileLayer, ExclusiveHolderShutsOutOthers) {
    TempDir dir;
    std::string path = dir.file("held.bin");
    fixtures::WriteFileBytes(path, Bytes(10, 7));
    {
        ScopedFile holder(FileOpenRead(path.c_str(), FileSharing::Exclusive));
        ASSERT_TRUE(holder.valid());
        // Exclusive shuts out readers as well, even though the holder itself only reads.
        EXPECT_EQ(FileOpenRead(path.c_str(), FileSharing::Read), kNoFile);
        EXPECT_EQ(LastSystemError(), kSystem.sharingViolation);
        // A writer that cannot get the file must not have truncated it.
        EXPECT_EQ(FileCreateWrite(path.c_str(), FileSharing::Exclusive), kNoFile);
        // The size is asked through the holder's own handle, as the file cannot be opened a second
        // time here.
        uint64_t size = 0;
        ASSERT_TRUE(FileSize(holder.get(), &size));
        EXPECT_EQ(size, 10u);
    }
    // The hold ended with the scope above, so the same open that was refused now succeeds.
    ScopedFile reader(FileOpenRead(path.c_str(), FileSharing::Read));
    EXPECT_TRUE(reader.valid());
}

TEST(FileLayer, ReadersShareButExcludeAWriter) {
    TempDir dir;
    std::string path = dir.file("shared.bin");
    fixtures::WriteFileBytes(path, Bytes(4, 0));
    ScopedFile first(FileOpenRead(path.c_str(), FileSharing::Read));
    ScopedFile second(FileOpenRead(path.c_str(), FileSharing::Read));
    EXPECT_TRUE(first.valid());
    EXPECT_TRUE(second.valid());
    // Both readers are still open here, and either is enough to keep the writer out.
    EXPECT_EQ(FileCreateWrite(path.c_str(), FileSharing::Exclusive), kNoFile);
}

TEST(FileLayer, FolderIsNotAFileToRead) {
    TempDir dir;
    // The folder path goes through Utf8FromPath because the layer takes UTF-8 strings, not
    // filesystem paths.
    const std::string folder = Utf8FromPath(dir.path());
    EXPECT_TRUE(IsFolder(folder.c_str()));
    EXPECT_TRUE(PathExists(folder.c_str()));
    EXPECT_EQ(FileOpenRead(folder.c_str(), FileSharing::Read), kNoFile);
    EXPECT_EQ(LastSystemError(), kSystem.folderRead);
    std::string file = dir.file("plain");
    fixtures::WriteFileBytes(file, Bytes{1});
    EXPECT_FALSE(IsFolder(file.c_str()));
    // A null path counts as no folder instead of being an error.
    EXPECT_FALSE(IsFolder(nullptr));
}

TEST(FileLayer, DeleteRemovesTheFile) {
    TempDir dir;
    std::string path = dir.file("gone.bin");
    fixtures::WriteFileBytes(path, Bytes{1});
    EXPECT_TRUE(FileDelete(path.c_str()));
    EXPECT_FALSE(PathExists(path.c_str()));
}

// Paths are UTF-8 on both systems, whatever the Windows code page.
TEST(FileLayer, NonAsciiNamesRoundTrip) {
    TempDir dir;
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the c of "cher" is one.
    const std::string name = "B\xC3\xBC"
                             "cher-\xD1\x82\xD0\xBC\xD0\xBF-\xE6\xAD\xA9.JPG"; // Bücher-тмп-歩
    const std::string path = dir.file(name);
    {
        ScopedFile out(FileCreateWrite(path.c_str(), FileSharing::Exclusive));
        ASSERT_TRUE(out.valid()) << LastSystemError();
        ASSERT_TRUE(FileWrite(out.get(), "xy", 2));
    }
    // The folder listing must give back the very bytes of the name, not a converted or replaced
    // form.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{name});
    EXPECT_EQ(fixtures::ReadFileBytes(path), (Bytes{'x', 'y'}));
    EXPECT_TRUE(PathExists(path.c_str()));
    // Only the ASCII letters differ in case, B and JPG against b and jpg, and the match is
    // reported with the spelling on disk.
    EXPECT_EQ(CaseInsensitiveMatches(dir.file("b\xC3\xBC"
                                              "cher-\xD1\x82\xD0\xBC\xD0\xBF-\xE6\xAD\xA9.jpg")
                                         .c_str()),
              std::vector<std::string>{path});
    EXPECT_TRUE(FileDelete(path.c_str()));
    EXPECT_TRUE(dir.entries().empty());
}

// A read-only file is not opened for writing, and is not replaced by a
// rename either on Windows, where the attribute says it must not change.
TEST(FileLayer, ReadOnlyFileIsNotWritten) {
#ifndef _WIN32
    // Root is not bound by the write bits, so the refusal below would not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
#endif
    TempDir dir;
    const std::string path = dir.file("locked.tyx");
    fixtures::WriteFileBytes(path, Bytes{1, 2});
    // All three write bits are removed, so no class of user is left with write access.
    fs::permissions(PathFromUtf8(path),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(FileCreateWrite(path.c_str(), FileSharing::Exclusive), kNoFile);
    EXPECT_EQ(LastSystemError(), kSystem.readOnlyWrite);
    // The refused open must not have emptied the file on its way.
    EXPECT_EQ(fixtures::ReadFileBytes(path), (Bytes{1, 2}));
#ifdef _WIN32
    EXPECT_EQ(ChooseReplaceMethod(path.c_str()), ReplaceMethod::InPlace);
#else
    // On POSIX systems a rename needs write access to the folder, not to the file it replaces.
    EXPECT_EQ(ChooseReplaceMethod(path.c_str()), ReplaceMethod::ByRename);
#endif
    // Write access is given back before the temporary folder goes out of scope.
    fs::permissions(PathFromUtf8(path), fs::perms::owner_write, fs::perm_options::add);
}

#ifdef _WIN32
// Without long-path awareness a path stops at 259 characters: refused with
// ERROR_FILENAME_EXCED_RANGE before the system sees it, nothing created.
TEST(FileLayer, PathsAbove259CharactersAreRefused) {
    TempDir dir;
    const std::string folder = dir.file("");
    // A short folder leaves room for the long name: with 60 characters the name gets 199, and the
    // whole path exactly 259.
    ASSERT_LT(folder.size(), 200u);
    const std::string longest = folder + std::string(259 - folder.size(), 'n');
    ScopedFile fits(FileCreateWrite(longest.c_str(), FileSharing::Exclusive));
    EXPECT_TRUE(fits.valid()) << LastSystemError();
    // Closed before the longer path is tried, so no open handle plays a part in the refusals.
    fits.close();
    const std::string tooLong = longest + "x";
    EXPECT_EQ(FileCreateWrite(tooLong.c_str(), FileSharing::Exclusive), kNoFile);
    EXPECT_EQ(LastSystemError(), 206);
    EXPECT_EQ(FileOpenRead(tooLong.c_str(), FileSharing::Read), kNoFile);
    EXPECT_EQ(LastSystemError(), 206);
    EXPECT_EQ(FileCreateNew(tooLong.c_str()), kNoFile);
    // Only the 259-character file exists; neither refused creation left anything behind.
    EXPECT_EQ(dir.entries().size(), 1u);
}
#endif

} // namespace
