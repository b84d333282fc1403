// Ctrl+C while an output is being written leaves no partial file; deferred
// work sees the interrupt and goes on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "child_process.h"
#include "export/atomic_output.h"
#include "platform/interrupt.h"

namespace {

TEST(Interrupt, AnInterruptedWriteRemovesItsPartialFile) {
    InterruptChild child;
    const ChildEnding ending = child.Run([](const std::string& folder) {
        InstallInterruptCleanup();
        WriteFileReplacing(folder + "walk.gif", [](ByteSink& sink) {
            sink.Write("GIF89a", 6);
            SendInterrupt(); // as if Ctrl+C came half-way
            return ExportResult{};
        });
    });
    EXPECT_TRUE(ending.interrupted);
    EXPECT_TRUE(child.entries().empty());
}

// One child per test: on Windows the child is the test started again.
TEST(Interrupt, DeferredWorkSeesTheInterruptAndFinishes) {
    InterruptChild child;
    const ChildEnding finished = child.Run([](const std::string& folder) {
        InstallInterruptCleanup();
        const DeferInterrupts defer;
        SendInterrupt();
        const bool seen = InterruptRequested();
        const bool written = WriteFileReplacing(folder + "walk.gif", [](ByteSink& sink) {
                                 return sink.Write("GIF89a", 6)
                                            ? ExportResult{}
                                            : ExportResult::Fail(ExportStatus::WriteFailed);
                             }).ok();
        std::_Exit(seen && written ? 7 : 1);
    });
    EXPECT_FALSE(finished.interrupted);
    EXPECT_EQ(finished.exitCode, 7);
    EXPECT_EQ(child.entries(), std::vector<std::string>{"walk.gif"});
}

TEST(Interrupt, ASecondInterruptEndsDeferredWork) {
    InterruptChild child;
    const ChildEnding second = child.Run([](const std::string&) {
        InstallInterruptCleanup();
        const DeferInterrupts defer;
        SendInterrupt();
        SendInterrupt();
    });
    EXPECT_TRUE(second.interrupted);
}

} // namespace
