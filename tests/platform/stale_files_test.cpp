// Leftovers of killed runs: removed only when they can be proved to be a
// dead run's own (our user's plain files, old, marked by no live process).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/stale_files.h"
#include "tests/fixtures/fixtures.h"

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
void MakeOld(const std::string& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(5));
}

// Marks `path` in a child that is then killed, as kill -9 ends a run.
void MarkInAKilledRun(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const MarkInUse mark(path);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(StaleFiles, OnlyADeadRunsOwnOldFilesGo) {
    fixtures::TempDir dir;
    const std::string folder = dir.file("");
    const fixtures::Bytes one = {1};
    for (const char* name : {"SC1A2B.TMP", "SC1A2C.JPG", "SC1A2D.TMP", "SC1A2E.TMP", "SCxyz.TMP",
                             "XY1A2B.TMP", "SC1A2F.TOOLONG", ".tyx-7F.new"})
        fixtures::WriteFileBytes(folder + name, one);
    for (const char* name :
         {"SC1A2B.TMP", "SC1A2C.JPG", "SC1A2E.TMP", "SCxyz.TMP", "XY1A2B.TMP", "SC1A2F.TOOLONG"})
        MakeOld(folder + name);
    MarkInAKilledRun(folder + "SC1A2C.JPG");
    fs::create_symlink(folder + "SC1A2E.TMP", folder + "SC9999.TMP");
    const MarkInUse live(folder + "SC1A2E.TMP"); // this run's, however old

    EXPECT_EQ(RemoveStaleFiles(folder, TemporaryFilePattern(), 60), 2);
    EXPECT_EQ(dir.entries(),
              (std::vector<std::string>{".tyx-7F.new", "SC1A2D.TMP", "SC1A2E.TMP", "SC1A2F.TOOLONG",
                                        "SC9999.TMP", "SCxyz.TMP", "XY1A2B.TMP"}));
    MakeOld(folder + ".tyx-7F.new");
    EXPECT_EQ(RemoveStaleFiles(folder, NewOutputPattern(), 60), 1);
}

TEST(StaleFiles, AnotherUsersFileStays) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    fixtures::TempDir dir;
    const std::string path = dir.file("SC1A2B.TMP");
    fixtures::WriteFileBytes(path, {1});
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    MakeOld(path);
    EXPECT_EQ(RemoveStaleFiles(dir.file(""), TemporaryFilePattern(), 60), 0);
    EXPECT_TRUE(fs::exists(path));
}
#endif

} // namespace
