#include "platform/file.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/fixtures/fixtures.h"

namespace {

using fixtures::Bytes;
using fixtures::TempDir;

TEST(FileLayer, MissingFileGivesSystemErrorTwo) {
    TempDir dir;
    std::string missing = dir.file("missing.bmp");
    EXPECT_EQ(FileOpenRead(missing.c_str(), FileSharing::Read), kNoFile);
    EXPECT_EQ(LastSystemError(), 2);
    EXPECT_FALSE(FileDelete(missing.c_str()));
    EXPECT_EQ(LastSystemError(), 2);
    EXPECT_FALSE(PathExists(missing.c_str()));
}

TEST(FileLayer, WriteSeekReadRoundTrip) {
    TempDir dir;
    std::string path = dir.file("data.bin");
    {
        ScopedFile out(FileCreateWrite(path.c_str(), FileSharing::Exclusive));
        ASSERT_TRUE(out.valid());
        ASSERT_TRUE(FileWrite(out.get(), "0123456789", 10));
    }
    ScopedFile in(FileOpenRead(path.c_str(), FileSharing::Read));
    ASSERT_TRUE(in.valid());
    uint64_t size = 0;
    ASSERT_TRUE(FileSize(in.get(), &size));
    EXPECT_EQ(size, 10u);
    ASSERT_TRUE(FileSeek(in.get(), 6));
    char buffer[8] = {};
    uint32_t got = 0;
    ASSERT_TRUE(FileRead(in.get(), buffer, sizeof buffer, &got));
    EXPECT_EQ(std::string(buffer, got), "6789"); // short count at the end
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
    EXPECT_EQ(fixtures::ReadFileBytes(path), (Bytes{'a', 'b'}));
}

TEST(FileLayer, WritingNeverFollowsASymbolicLink) {
    TempDir dir;
    std::string target = dir.file("target.bin");
    std::string link = dir.file("link.bin");
    fixtures::WriteFileBytes(target, Bytes{1, 2, 3});
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(FileCreateWrite(link.c_str(), FileSharing::Exclusive), kNoFile);
    EXPECT_EQ(LastSystemError(), ELOOP);
    EXPECT_EQ(FileCreateNew(link.c_str()), kNoFile);
    EXPECT_EQ(fixtures::ReadFileBytes(target), (Bytes{1, 2, 3}));
}

TEST(FileLayer, CreateNewRefusesAnExistingNameAndIsPrivate) {
    TempDir dir;
    std::string path = dir.file("new.tmp");
    FileHandle file = FileCreateNew(path.c_str());
    ASSERT_NE(file, kNoFile);
    FileClose(file);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(FileCreateNew(path.c_str()), kNoFile);
    EXPECT_EQ(LastSystemError(), EEXIST);
}

TEST(FileLayer, ExclusiveHolderShutsOutOthers) {
    TempDir dir;
    std::string path = dir.file("held.bin");
    fixtures::WriteFileBytes(path, Bytes(10, 7));
    {
        ScopedFile holder(FileOpenRead(path.c_str(), FileSharing::Exclusive));
        ASSERT_TRUE(holder.valid());
        EXPECT_EQ(FileOpenRead(path.c_str(), FileSharing::Read), kNoFile);
        EXPECT_NE(LastSystemError(), 0);
        // A writer that cannot get the file must not have truncated it.
        EXPECT_EQ(FileCreateWrite(path.c_str(), FileSharing::Exclusive), kNoFile);
        EXPECT_EQ(fixtures::ReadFileBytes(path).size(), 10u);
    }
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
    EXPECT_EQ(FileCreateWrite(path.c_str(), FileSharing::Exclusive), kNoFile);
}

TEST(FileLayer, FolderIsNotAFileToRead) {
    TempDir dir;
    EXPECT_TRUE(IsFolder(dir.path().c_str()));
    EXPECT_TRUE(PathExists(dir.path().c_str()));
    EXPECT_EQ(FileOpenRead(dir.path().c_str(), FileSharing::Read), kNoFile);
    EXPECT_EQ(LastSystemError(), EISDIR);
    std::string file = dir.file("plain");
    fixtures::WriteFileBytes(file, Bytes{1});
    EXPECT_FALSE(IsFolder(file.c_str()));
    EXPECT_FALSE(IsFolder(nullptr));
}

TEST(FileLayer, DeleteRemovesTheFile) {
    TempDir dir;
    std::string path = dir.file("gone.bin");
    fixtures::WriteFileBytes(path, Bytes{1});
    EXPECT_TRUE(FileDelete(path.c_str()));
    EXPECT_FALSE(PathExists(path.c_str()));
}

} // namespace
