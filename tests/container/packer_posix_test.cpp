// Packing over outputs whose kinds exist on POSIX systems only: FIFOs,
// inodes shared by hard links, owners and permission bits, a folder the user
// may not write, sparse files and /dev/full.
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "packer_fixture.h"
#include "platform/file.h"
#include "platform/unique_file.h"

namespace fs = std::filesystem;

namespace {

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

// Runs `body` in a child process and gives its exit code (-1 when it crashed).
int RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Runs `body` in a child process as an ordinary user: `nobody` when the test
// runs as root (dropped for good with setresuid, so only the child changes),
// else the user as it is. Gives the body's result, or -1 when it crashed.
int RunAsOrdinaryUser(const std::function<int()>& body) {
    return RunInChild([&body] {
        if (::geteuid() == 0 &&
            (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            return 90;
        return body();
    });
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

Bytes RandomBytes(size_t size) {
    std::mt19937 random(7);
    Bytes bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// An output written in place (it has a second link) gets its new bytes only
// once they exist whole: a write that fails part-way (here at a file size
// limit that the uncompressed container fits but the compressed one of
// incompressible members does not) leaves the old output as it was.
TEST_F(PackTyxTest, AnInPlaceOutputIsUntouchedWhenTheNewBytesCannotBeMade) {
    const size_t memberSize = 100000;
    WriteFileBytes(base + ".JPG", RandomBytes(memberSize));
    const Bytes old = {0x78, 0x9C, 1, 2, 3};
    WriteFileBytes(output, old);
    ASSERT_EQ(::link(output.c_str(), art.file("other-name.tyx").c_str()), 0);
    const int result = RunInChild([&]() -> int {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kTyxHeaderSize + 4 + memberSize + 2, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        return Pack(0, 1, 1) == S_OK ? 20 : 0;
    });
    EXPECT_EQ(result, 0) << "10: no limit set, 20: packed past the limit";
    EXPECT_EQ(ReadFileBytes(output), old);
    EXPECT_TRUE(tmp.entries().empty());
}

// Two writers of one in-place output take turns: a pack waits while another
// holds the output, then writes it whole.
TEST_F(PackTyxTest, AnInPlacePackWaitsForTheOutputsOtherHolder) {
    WriteFileBytes(base + ".JPG", {4, 5, 6});
    const Bytes old = {9};
    WriteFileBytes(output, old);
    ASSERT_EQ(::link(output.c_str(), art.file("other-name.tyx").c_str()), 0);
    ScopedFile holder(::open(output.c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(holder.valid());
    ASSERT_EQ(::flock(holder.get(), LOCK_EX), 0);
    TyxResult packed = E_FAIL;
    std::thread pack([&] { packed = Pack(0, 1, 1); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReadFileBytes(output), old) << "written while another program held it";
    ::flock(holder.get(), LOCK_UN);
    pack.join();
    EXPECT_EQ(packed, S_OK);
    EXPECT_EQ(ParseContainer(Unpacked()).members, std::vector<Bytes>{Bytes({4, 5, 6})});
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
