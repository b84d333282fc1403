// Ctrl+C while an output is being written leaves no partial file; deferred
// work sees the interrupt and goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#ifndef _WIN32
#include <csignal>
#endif

#include "child_process.h"
#include "container/format.h"
#include "container/temp_file_remover.h"
#include "container/temp_name.h"
#include "export/atomic_output.h"
#include "platform/environment.h"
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

// The temporary files of a run (the inflated container, members copied out
// of it) are removed on an interrupt like partial outputs.
TEST(Interrupt, AnInterruptRemovesTheTemporaryFilesOfARun) {
    InterruptChild child;
    const ChildEnding ending = child.Run([](const std::string& folder) {
        InstallInterruptCleanup();
        for (const std::string& variable : TempFolderVariables())
            SetEnvironmentValue(variable.c_str(), folder);
        char inflated[kPathLimit];
        char member[kPathLimit];
        if (!MakeTempName(inflated, nullptr) || !MakeTempName(member, ".JPG"))
            std::_Exit(3);
        const TempFileRemover removeInflated(inflated);
        const TempFileRemover removeMember(member);
        SendInterrupt();
    });
    EXPECT_TRUE(ending.interrupted);
    EXPECT_TRUE(child.entries().empty());
}

// Work that drained after Ctrl+C ends by the interrupt, not by a status of
// its own, so a shell loop around the tool stops too.
TEST(Interrupt, DeferredWorkEndsByTheInterruptOnceDrained) {
    InterruptChild child;
    const ChildEnding ending = child.Run([](const std::string& folder) {
        InstallInterruptCleanup();
        const fixtures::Bytes bytes = {1, 2, 3};
        fixtures::WriteFileBytes(folder + "left.tmp", bytes);
        const RemoveOnInterrupt watch(folder + "left.tmp");
        const DeferInterrupts defer;
        SendInterrupt();
        if (InterruptRequested())
            EndByDeferredInterrupt();
    });
    EXPECT_TRUE(ending.interrupted);
    EXPECT_TRUE(child.entries().empty());
}

#ifndef _WIN32
// Each signal that ends a run removes the watched files and still ends the
// process by that signal.
TEST(Interrupt, EverySignalThatEndsARunCleansUpAndEndsByItself) {
    for (const int signal : {SIGTERM, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(signal);
        InterruptChild child;
        const ChildEnding ending = child.Run([signal](const std::string& folder) {
            InstallInterruptCleanup();
            fixtures::WriteFileBytes(folder + "partial.tmp", fixtures::Bytes{1});
            const RemoveOnInterrupt watch(folder + "partial.tmp");
            std::raise(signal);
            std::_Exit(3);
        });
        EXPECT_EQ(ending.signal, signal);
        EXPECT_TRUE(child.entries().empty());
    }
}

// A second signal during the drain ends it, and the unfinished files go.
TEST(Interrupt, ASecondSignalDuringTheDrainStillRemovesUnfinishedFiles) {
    InterruptChild child;
    const ChildEnding ending = child.Run([](const std::string& folder) {
        InstallInterruptCleanup();
        const DeferInterrupts defer;
        fixtures::WriteFileBytes(folder + "unfinished.tmp", fixtures::Bytes{1});
        const RemoveOnInterrupt watch(folder + "unfinished.tmp");
        std::raise(SIGTERM);
        std::raise(SIGTERM);
        std::_Exit(3);
    });
    EXPECT_EQ(ending.signal, SIGTERM);
    EXPECT_TRUE(child.entries().empty());
}
#endif

} // namespace
