// Ctrl+C while an output is being written leaves no partial file; deferred
// work sees the interrupt and goes on.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "export/atomic_output.h"
#include "platform/interrupt.h"
#include "tests/fixtures/fixtures.h"

namespace {

// Runs `body` in a child process and gives its wait status.
template <typename Body> int InChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(Interrupt, AnInterruptedWriteRemovesItsPartialFile) {
    fixtures::TempDir dir;
    const std::string out = dir.file("walk.gif");
    const int status = InChild([&] {
        InstallInterruptCleanup();
        WriteFileReplacing(out, [](ByteSink& sink) {
            sink.Write("GIF89a", 6);
            std::raise(SIGINT); // as if Ctrl+C came half-way
            return ExportResult{};
        });
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_TRUE(dir.entries().empty());
}

TEST(Interrupt, DeferredWorkFinishesAndASecondInterruptEndsIt) {
    fixtures::TempDir dir;
    const std::string out = dir.file("walk.gif");
    const int finished = InChild([&] {
        InstallInterruptCleanup();
        const DeferInterrupts defer;
        std::raise(SIGINT);
        const bool seen = InterruptRequested();
        const bool written = WriteFileReplacing(out, [](ByteSink& sink) {
                                 return sink.Write("GIF89a", 6)
                                            ? ExportResult{}
                                            : ExportResult::Fail(ExportStatus::WriteFailed);
                             }).ok();
        _exit(seen && written ? 7 : 1);
    });
    ASSERT_TRUE(WIFEXITED(finished));
    EXPECT_EQ(WEXITSTATUS(finished), 7);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"walk.gif"});

    const int second = InChild([&] {
        InstallInterruptCleanup();
        const DeferInterrupts defer;
        std::raise(SIGINT);
        std::raise(SIGINT);
    });
    EXPECT_TRUE(WIFSIGNALED(second));
}

} // namespace
