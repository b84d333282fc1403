#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "container/format.h"
#include "container/packer.h"
#include "container_bytes.h"
#include "platform/file.h"
#include "platform/unique_file.h"
#include "tests/fixtures/fixtures.h"

namespace fs = std::filesystem;
using fixtures::Bytes;
using fixtures::ReadFileBytes;
using fixtures::WriteFileBytes;

namespace {

// A member's bytes that say which member it is.
Bytes MemberBytes(const std::string& tag, size_t repeat) {
    Bytes b;
    for (size_t i = 0; i < repeat; ++i)
        b.insert(b.end(), tag.begin(), tag.end());
    return b;
}

class PackTyxTest : public ::testing::Test {
protected:
    fixtures::TempDir art;      // made first: outside the watched temporary folder
    fixtures::ScopedTmpDir tmp; // checked empty after every call
    std::string base = art.file("walk");
    std::string output = art.file("walk.tyx");

    // The member files of eight views with masks, in container order.
    std::vector<Bytes> WriteEightViews() {
        std::vector<Bytes> members;
        for (int k = 0; k < 8; ++k) {
            std::string stem = base + "_0" + std::to_string(k);
            members.push_back(MemberBytes("image" + std::to_string(k), 100 + 700 * k));
            WriteFileBytes(stem + ".JPG", members.back());
            members.push_back(MemberBytes("mask" + std::to_string(k), 3 * k)); // view 0: empty
            WriteFileBytes(stem + ".BMP", members.back());
        }
        return members;
    }

    TyxResult Pack(uint32_t flags, int32_t cycles, int32_t views, const char* mask = nullptr) {
        return PackTyx(output.c_str(), base.c_str(), "JPG", flags, cycles, views, 11, -12, 64, 32,
                       -33, 34, mask);
    }

    Bytes Unpacked() const {
        Bytes file = ReadFileBytes(output);
        EXPECT_GE(file.size(), 2u);
        EXPECT_EQ(file[0], 0x78);
        EXPECT_EQ(file[1], 0x9C);
        size_t consumed = 0;
        Bytes data = fixtures::ZlibDecompress(file, &consumed);
        EXPECT_EQ(consumed, file.size()) << "the file is exactly one zlib stream";
        return data;
    }
};

TEST_F(PackTyxTest, OneViewWithoutMaskIsHeaderLengthAndImage) {
    Bytes image = MemberBytes("jpeg", 3000);
    WriteFileBytes(base + ".JPG", image);
    ASSERT_EQ(Pack(TYXF_OUTDOORS, 4, 1), S_OK);

    Bytes expected = {'T', 'Y', 'X', ' '};
    for (uint32_t v : {0u, TYXF_OUTDOORS, 4u, 1u, 11u, static_cast<uint32_t>(-12), 64u, 32u,
                       static_cast<uint32_t>(-33), 34u})
        fixtures::PutU32(expected, v);
    expected.insert(expected.end(), {'J', 'P', 'G'});
    ASSERT_EQ(expected.size(), 47u);
    fixtures::PutU32(expected, static_cast<uint32_t>(image.size()));
    expected.insert(expected.end(), image.begin(), image.end());
    EXPECT_EQ(Unpacked(), expected);
    EXPECT_TRUE(tmp.entries().empty());
    EXPECT_EQ(art.entries(), (std::vector<std::string>{"walk.JPG", "walk.tyx"}));
}

TEST_F(PackTyxTest, EightViewsWithMasksGiveSixteenRecordsInOrder) {
    std::vector<Bytes> members = WriteEightViews();
    ASSERT_EQ(Pack(TYXF_MASK | TYXF_AREA, 6, 8, "/not/used/with/several/views.bmp"), S_OK);
    ParsedContainer c = ParseContainer(Unpacked());
    EXPECT_EQ(c.header.magic, "TYX ");
    EXPECT_EQ(c.reserved, 0u);
    EXPECT_EQ(c.header.flags, TYXF_MASK | TYXF_AREA);
    EXPECT_EQ(c.header.views, 8);
    EXPECT_EQ(c.header.cycles, 6);
    EXPECT_EQ(c.members, members);
    EXPECT_TRUE(c.members[1].empty()) << "an empty member is a zero length and no bytes";
    EXPECT_TRUE(tmp.entries().empty());
}

TEST_F(PackTyxTest, ViewsAndCyclesAreCorrected) {
    std::vector<Bytes> all = WriteEightViews();
    Bytes image = MemberBytes("single", 10);
    WriteFileBytes(base + ".JPG", image);
    Bytes mask = MemberBytes("singlemask", 10);
    WriteFileBytes(base + ".BMP", mask);
    struct Case {
        int32_t views, cycles;
        int32_t writtenViews, writtenCycles;
        std::vector<Bytes> members;
    };
    const Case cases[] = {
        {0, 0, 1, 1, {image, mask}}, {1, -5, 1, 1, {image, mask}},
        {3, 2, 3, 2, all}, // a count from 2 to 7 still stores all eight views
        {7, 1, 7, 1, all},           {8, 7, 8, 7, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("views " + std::to_string(c.views) + " cycles " + std::to_string(c.cycles));
        ASSERT_EQ(Pack(TYXF_MASK, c.cycles, c.views), S_OK);
        ParsedContainer p = ParseContainer(Unpacked());
        EXPECT_EQ(p.header.views, c.writtenViews);
        EXPECT_EQ(p.header.cycles, c.writtenCycles);
        EXPECT_EQ(p.members, c.members);
    }
    EXPECT_TRUE(tmp.entries().empty());
}

TEST_F(PackTyxTest, OneViewMaskComesFromTheMaskPathWhenGiven) {
    Bytes image = MemberBytes("i", 5);
    Bytes otherMask = MemberBytes("other", 5);
    WriteFileBytes(base + ".JPG", image);
    WriteFileBytes(art.file("other.bmp"), otherMask);
    std::string maskPath = art.file("other.bmp");
    ASSERT_EQ(Pack(TYXF_MASK, 1, 1, maskPath.c_str()), S_OK);
    EXPECT_EQ(ParseContainer(Unpacked()).members, (std::vector<Bytes>{image, otherMask}));
}

TEST_F(PackTyxTest, BadArgumentsCreateNothing) {
    WriteEightViews();
    std::string tooLong = art.file(std::string(250, 'n'));
    std::string longMask(300, 'm');
    struct Case {
        const char* name;
        const char* output;
        const char* base;
        const char* ext;
        int32_t views;
        uint32_t flags;
        const char* mask;
    };
    const Case cases[] = {
        {"null output", nullptr, base.c_str(), "JPG", 1, 0, nullptr},
        {"null base", output.c_str(), nullptr, "JPG", 1, 0, nullptr},
        {"null extension", output.c_str(), base.c_str(), nullptr, 1, 0, nullptr},
        {"nine views", output.c_str(), base.c_str(), "JPG", 9, 0, nullptr},
        {"negative views", output.c_str(), base.c_str(), "JPG", -1, 0, nullptr},
        {"member name too long", output.c_str(), tooLong.c_str(), "JPG", 8, 0, nullptr},
        {"mask path too long", output.c_str(), base.c_str(), "JPG", 1, TYXF_MASK, longMask.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PackTyx(c.output, c.base, c.ext, c.flags, 1, c.views, 0, 0, 0, 0, 0, 0, c.mask),
                  E_INVALIDARG);
        EXPECT_TRUE(tmp.entries().empty());
        EXPECT_FALSE(fs::exists(output));
    }
}

TEST_F(PackTyxTest, MemberThatCannotBeOpenedStopsPackingAndKeepsTheOutput) {
    WriteEightViews();
    const Bytes previous = {'o', 'l', 'd'};
    fs::create_directory(art.file("folder.BMP"));
    struct Case {
        const char* name;
        std::string remove; // member file removed for this case
        int32_t views;
        const char* mask;
        TyxResult expected;
    };
    const Case cases[] = {
        {"view 5 mask missing", "walk_05.BMP", 8, nullptr, 2},
        {"view 0 image missing", "walk_00.JPG", 8, nullptr, 2},
        {"one view image missing", "", 1, nullptr, 2},
        {"mask path missing", "", 1, "/no/such/mask.bmp", 2},
        {"member is a folder", "", 1, nullptr, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteEightViews();
        WriteFileBytes(output, previous);
        if (!c.remove.empty())
            fs::remove(art.file(c.remove));
        std::string folderBase = art.file("folder");
        if (c.expected == EISDIR) {
            WriteFileBytes(folderBase + ".JPG", {1});
            EXPECT_EQ(PackTyx(output.c_str(), folderBase.c_str(), "JPG", TYXF_MASK, 1, 1, 0, 0, 0,
                              0, 0, 0, nullptr),
                      c.expected);
        } else {
            EXPECT_EQ(Pack(TYXF_MASK, 1, c.views, c.mask), c.expected);
        }
        EXPECT_TRUE(tmp.entries().empty());
        EXPECT_EQ(ReadFileBytes(output), previous);
    }
}

TEST_F(PackTyxTest, MemberHeldByAnotherProgramIsASharingFailure) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    ScopedFile holder(FileOpenRead((base + ".JPG").c_str(), FileSharing::Exclusive));
    ASSERT_TRUE(holder.valid());
    EXPECT_EQ(Pack(0, 1, 1), EBUSY);
    EXPECT_TRUE(tmp.entries().empty());
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(PackTyxTest, MemberNamesAreFoundWithoutRegardToCase) {
    Bytes image = MemberBytes("lower", 3);
    Bytes mask = MemberBytes("lowermask", 3);
    WriteFileBytes(base + ".jpg", image);
    WriteFileBytes(base + ".Bmp", mask);
    ASSERT_EQ(Pack(TYXF_MASK, 1, 1), S_OK);
    EXPECT_EQ(ParseContainer(Unpacked()).members, (std::vector<Bytes>{image, mask}));

    // Two files that both match are refused like a missing one.
    WriteFileBytes(base + ".jPg", image);
    EXPECT_EQ(Pack(TYXF_MASK, 1, 1), 2);
    EXPECT_TRUE(tmp.entries().empty());
}

TEST_F(PackTyxTest, FailedCompressionLeavesNoFileBehind) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    std::string noFolder = art.file("missing/walk.tyx");
    EXPECT_EQ(PackTyx(noFolder.c_str(), base.c_str(), "JPG", 0, 1, 1, 0, 0, 0, 0, 0, 0, nullptr),
              E_FAIL);
    EXPECT_TRUE(tmp.entries().empty());

    // The output is a folder: the finished file cannot replace it.
    fs::create_directory(output);
    WriteFileBytes(output + "/inside", {7});
    EXPECT_EQ(Pack(0, 1, 1), E_FAIL);
    EXPECT_TRUE(tmp.entries().empty());
    EXPECT_EQ(FolderEntries(art.path().string()),
              (std::vector<std::string>{"walk.JPG", "walk.tyx"}));
    EXPECT_EQ(FolderEntries(output), std::vector<std::string>{"inside"});
}

TEST_F(PackTyxTest, NoTemporaryNameFailsBeforeAnythingIsWritten) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    setenv("TMPDIR", (tmp.path() / "missing").c_str(), 1);
    TyxResult result = Pack(0, 1, 1);
    EXPECT_NE(result, S_OK);
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(PackTyxTest, OverwrittenOutputKeepsItsPermissions) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    mode_t mask = umask(0);
    umask(mask);
    ASSERT_EQ(Pack(0, 1, 1), S_OK);
    EXPECT_EQ(fs::status(output).permissions(), static_cast<fs::perms>(0666 & ~mask));

    fs::permissions(output, static_cast<fs::perms>(0640));
    ASSERT_EQ(Pack(0, 1, 1), S_OK);
    EXPECT_EQ(fs::status(output).permissions(), static_cast<fs::perms>(0640));
    EXPECT_EQ(ParseContainer(Unpacked()).members, std::vector<Bytes>{Bytes({1, 2, 3})});
}

TEST_F(PackTyxTest, OutputWithTheLongestNameTheFileSystemTakesIsWritten) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    output = art.file(std::string(251, 'n') + ".tyx"); // 255 characters
    ASSERT_EQ(Pack(0, 1, 1), S_OK);
    EXPECT_EQ(ParseContainer(Unpacked()).members, std::vector<Bytes>{Bytes({1, 2, 3})});
    EXPECT_EQ(art.entries().size(), 2u) << "the member and the output, nothing else";
}

TEST_F(PackTyxTest, OutputThatIsALinkIsRefusedAndKept) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    std::string target = art.file("target.tyx");
    WriteFileBytes(target, {9});
    fs::create_symlink(target, output);
    EXPECT_EQ(Pack(0, 1, 1), E_FAIL);
    EXPECT_TRUE(fs::is_symlink(output)) << "the link was replaced by a file";
    EXPECT_EQ(ReadFileBytes(target), Bytes{9});
    EXPECT_EQ(FolderEntries(art.path().string()),
              (std::vector<std::string>{"target.tyx", "walk.JPG", "walk.tyx"}));
    EXPECT_TRUE(tmp.entries().empty());
}

TEST_F(PackTyxTest, SpecialOutputFileIsWrittenInPlaceNotReplaced) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    ASSERT_EQ(mkfifo(output.c_str(), 0600), 0);
    // Held open for reading and writing, so the packer's open does not wait
    // for a reader; the small container fits the pipe's buffer.
    ScopedFile pipe(::open(output.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(pipe.valid());
    ASSERT_EQ(Pack(0, 1, 1), S_OK);
    struct stat st;
    ASSERT_EQ(lstat(output.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced by a file";
    Bytes written(4096);
    ssize_t n = ::read(pipe.get(), written.data(), written.size());
    ASSERT_GT(n, 0);
    written.resize(static_cast<size_t>(n));
    EXPECT_EQ(ParseContainer(fixtures::ZlibDecompress(written)).members,
              std::vector<Bytes>{Bytes({1, 2, 3})});
    EXPECT_EQ(FolderEntries(art.path().string()),
              (std::vector<std::string>{"walk.JPG", "walk.tyx"}));
    EXPECT_TRUE(tmp.entries().empty());
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

bool HoldsOneContainer(const std::string& path) {
    Bytes file = ReadFileBytes(path);
    return file.size() > 2 && file[0] == 0x78 && file[1] == 0x9C;
}

// A rename would replace the output's inode; writing in place keeps it.
TEST_F(PackTyxTest, PlainOwnFileIsReplacedByRenameAndSharedOnesInPlace) {
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    WriteFileBytes(output, {9});
    const ino_t plain = StatOf(output).st_ino;
    ASSERT_EQ(Pack(0, 1, 1), S_OK);
    EXPECT_NE(StatOf(output).st_ino, plain) << "a plain file of our own is replaced whole";

    const std::string other = art.file("other-name.tyx");
    ASSERT_EQ(::link(output.c_str(), other.c_str()), 0);
    const ino_t linked = StatOf(output).st_ino;
    WriteFileBytes(base + ".JPG", {4, 5});
    ASSERT_EQ(Pack(0, 1, 1), S_OK);
    EXPECT_EQ(StatOf(output).st_ino, linked) << "a file with two links is written in place";
    EXPECT_EQ(StatOf(output).st_nlink, 2u);
    EXPECT_EQ(ReadFileBytes(other), ReadFileBytes(output));
    EXPECT_EQ(ParseContainer(Unpacked()).members, std::vector<Bytes>{Bytes({4, 5})});
    EXPECT_TRUE(tmp.entries().empty());
}

TEST_F(PackTyxTest, FileOfAnotherOwnerKeepsItsOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    WriteFileBytes(base + ".JPG", {1, 2, 3});
    WriteFileBytes(output, {9});
    ASSERT_EQ(::chown(output.c_str(), 65534, 65534), 0);
    ::chmod(output.c_str(), 0666);
    const ino_t before = StatOf(output).st_ino;
    ASSERT_EQ(Pack(0, 1, 1), S_OK);
    EXPECT_EQ(StatOf(output).st_ino, before);
    EXPECT_EQ(StatOf(output).st_uid, 65534u) << "the file changed hands";
    EXPECT_TRUE(HoldsOneContainer(output));
}

// Runs `body` in a child process as an ordinary user: `nobody` when the test
// runs as root (dropped for good with setresuid, so only the child changes),
// else the user as it is. Gives the body's result, or -1 when it crashed.
int RunAsOrdinaryUser(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A user may write the output but not its folder: no new file can be made
// beside it, so the output is written in place, as asked.
TEST(PackOverOutput, WritableFileInReadOnlyFolderIsWrittenInPlace) {
    std::string root;
    ASSERT_TRUE(CreateUniqueFolder("/tmp/", "tyx-ro.", &root));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(root.c_str(), 65534, 65534), 0);
    }
    const int result = RunAsOrdinaryUser([&root]() -> int {
        const std::string temp = root + "/tmp", out = root + "/out", tyx = out + "/walk.tyx";
        if (::mkdir(temp.c_str(), 0700) != 0 || ::mkdir(out.c_str(), 0700) != 0)
            return 10;
        ::setenv("TMPDIR", temp.c_str(), 1);
        WriteFileBytes(root + "/walk.JPG", {1, 2, 3});
        WriteFileBytes(tyx, {9});
        const ino_t before = StatOf(tyx).st_ino;
        ::chmod(out.c_str(), 0500);
        const TyxResult packed = PackTyx(tyx.c_str(), (root + "/walk").c_str(), "JPG", 0, 1, 1, 0,
                                         0, 0, 0, 0, 0, nullptr);
        ::chmod(out.c_str(), 0700);
        if (packed != S_OK)
            return 20;
        if (StatOf(tyx).st_ino != before || !HoldsOneContainer(tyx))
            return 30;
        return fs::is_empty(temp) ? 0 : 40;
    });
    std::error_code ec;
    fs::remove_all(root, ec);
    EXPECT_EQ(result, 0) << "20: packing failed, 30: not written in place, 40: files left";
}

TEST(AppendMemberFile, RefusesWhatTheRecordCannotHold) {
    fixtures::TempDir dir;
    std::string container = dir.file("container");
    std::string huge = dir.file("huge.JPG");
    {
        std::error_code ec;
        WriteFileBytes(huge, {});
        fs::resize_file(huge, uint64_t{1} << 32, ec); // sparse: costs no disk
        if (ec)
            GTEST_SKIP() << "cannot make a 4 GiB sparse file here";
    }
    ScopedFile out(FileCreateWrite(container.c_str(), FileSharing::Exclusive));
    ASSERT_TRUE(out.valid());
    EXPECT_EQ(AppendMemberFile(out.get(), huge.c_str()), E_ACCESSDENIED);
    out.close();
    EXPECT_EQ(fs::file_size(container), 0u) << "not even the length is written";

    // The largest size the length holds: the whole sparse file is read
    // through and copied, so the limit itself is what is tested.
    fs::resize_file(huge, (uint64_t{1} << 32) - 1);
    ScopedFile sink(FileCreateWrite("/dev/null", FileSharing::Unlocked));
    ASSERT_TRUE(sink.valid());
    EXPECT_EQ(AppendMemberFile(sink.get(), huge.c_str()), S_OK);

    std::string full = "/dev/full";
    if (fs::exists(full)) {
        WriteFileBytes(huge, {1, 2, 3});
        ScopedFile devFull(::open(full.c_str(), O_WRONLY | O_CLOEXEC));
        ASSERT_TRUE(devFull.valid());
        EXPECT_EQ(AppendMemberFile(devFull.get(), huge.c_str()), E_ACCESSDENIED);
    }
}

} // namespace
