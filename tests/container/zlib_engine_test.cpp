/*
 * Runs the engine's file-to-file compression and decompression through an EngineProbe, which
 * records status texts, counts fills and flushes, and can run a hook before a fill. A run returns
 * 1 on success and 0 on failure; the status tells a failure in the stream or its files from one
 * that never started. The tests also look at what a run leaves behind: the two file pointers, the
 * number of open files and the bytes already written. Plain zlib from the fixtures makes or reads
 * the other side of the stream, so that an error shared by both directions cannot hide.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine_probe.h"
#include "noisy_bytes.h"
#include "tests/fixtures/fixtures.h"

using fixtures::Bytes;
using fixtures::ReadFileBytes;
using fixtures::WriteFileBytes;
using Statuses = std::vector<std::string>;

namespace {

class ZlibEngineTest : public ::testing::Test {
protected:
    // Has to stay the first member: members are initialised in order of declaration, and the three
    // paths below are built from it. The test framework makes a new fixture for each test, so no
    // file carries over.
    fixtures::TempDir dir;
    std::string in = dir.file("in.bin");
    std::string packed = dir.file("packed.z");
    std::string out = dir.file("out.bin");
};

TEST_F(ZlibEngineTest, RoundTripsAtChunkBoundaries) {
    struct Case {
        const char* name;
        Bytes data;
    };
    // The sizes sit around the 4096-byte chunk: 4095 ends in a short read, 4096 and 8192 end
    // exactly with a full one, and 12305 leaves 17 bytes over. The 200000 equal bytes pack very
    // small but inflate into 49 chunks, so a little input has to drive many rounds of output.
    const Case cases[] = {
        {"one byte", Bytes{42}},
        {"chunk less one", NoisyBytes(4095)},
        {"one chunk", NoisyBytes(4096)},
        {"two chunks", NoisyBytes(8192)},
        {"odd size", NoisyBytes(3 * 4096 + 17)},
        {"compressible, inflates into many chunks", Bytes(200000, 'a')},
        {"one chunk of zeros", Bytes(4096, 0)},
    };
    EngineProbe engine; // one engine for every run: each run resets it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Statuses pile up over the runs of one engine; without this the check for exactly two
        // would fail from the second case on.
        engine.statuses.clear();
        WriteFileBytes(in, c.data);
        ASSERT_EQ(engine.CompressFile(in.c_str(), packed.c_str(), 6), 1);
        Bytes z = ReadFileBytes(packed);
        ASSERT_GE(z.size(), 2u);
        EXPECT_EQ(z[0], 0x78);
        EXPECT_EQ(z[1], 0x9C);
        size_t consumed = 0;
        EXPECT_EQ(fixtures::ZlibDecompress(z, &consumed), c.data);
        EXPECT_EQ(consumed, z.size()) << "nothing may follow the stream";

        ASSERT_EQ(engine.DecompressFile(packed.c_str(), out.c_str()), 1);
        EXPECT_EQ(ReadFileBytes(out), c.data);
        EXPECT_EQ(engine.statuses, (Statuses{"OK", "OK"}));
        EXPECT_EQ(engine.m_pIn, nullptr);
        EXPECT_EQ(engine.m_pOut, nullptr);
        EXPECT_EQ(engine.m_nResult, 0);
    }
}

TEST_F(ZlibEngineTest, EmptyInputGivesCompleteEmptyStream) {
    WriteFileBytes(in, {});
    EngineProbe engine;
    ASSERT_EQ(engine.CompressFile(in.c_str(), packed.c_str(), 6), 1);
    // Header, an empty fixed final block, Adler-32 of nothing (1).
    EXPECT_EQ(ReadFileBytes(packed), (Bytes{0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    ASSERT_EQ(engine.DecompressFile(packed.c_str(), out.c_str()), 1);
    EXPECT_TRUE(ReadFileBytes(out).empty());
    EXPECT_EQ(engine.statuses, (Statuses{"OK", "OK"}));
}

TEST_F(ZlibEngineTest, BytesAfterTheStreamAreIgnored) {
    Bytes data = NoisyBytes(5000);
    Bytes z = fixtures::ZlibCompress(data);
    z.insert(z.end(), {'t', 'r', 'a', 'i', 'l'});
    WriteFileBytes(packed, z);
    EngineProbe engine;
    EXPECT_EQ(engine.DecompressFile(packed.c_str(), out.c_str()), 1);
    EXPECT_EQ(ReadFileBytes(out), data);
}

TEST_F(ZlibEngineTest, BadStreamsFailWithError) {
    Bytes data = NoisyBytes(20000);
    Bytes z = fixtures::ZlibCompress(data);
    Bytes corrupt = z;
    corrupt[z.size() / 2] ^= 0xFF;
    Bytes badTrailer = z;
    // The last byte belongs to the Adler-32, so all the data decodes and only the final comparison
    // can fail.
    badTrailer.back() ^= 0x01;
    struct Case {
        const char* name;
        Bytes file;
    };
    // An empty file is an error, unlike the eight-byte stream that stands for empty data: without
    // a header there is no stream to finish.
    const Case cases[] = {
        {"empty file", {}},
        {"not a zlib stream", Bytes{'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'}},
        {"JPEG start", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'}},
        {"truncated", Bytes(z.begin(), z.begin() + static_cast<long>(z.size() / 2))},
        {"header only", Bytes(z.begin(), z.begin() + 2)},
        {"corrupt middle", corrupt},
        {"wrong checksum", badTrailer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(packed, c.file);
        EngineProbe engine;
        EXPECT_EQ(engine.DecompressFile(packed.c_str(), out.c_str()), 0);
        EXPECT_EQ(engine.statuses, Statuses{"error"});
        EXPECT_EQ(engine.m_pIn, nullptr);
        EXPECT_EQ(engine.m_pOut, nullptr);
    }
}

TEST_F(ZlibEngineTest, TruncatedStreamKeepsWhatWasDecoded) {
    Bytes data = NoisyBytes(30000);
    Bytes z = fixtures::ZlibCompress(data);
    WriteFileBytes(packed, Bytes(z.begin(), z.begin() + static_cast<long>(z.size() * 2 / 3)));
    EngineProbe engine;
    // The run fails, yet the output file stays with what was decoded so far. A caller that wants
    // no partial file has to remove it.
    ASSERT_EQ(engine.DecompressFile(packed.c_str(), out.c_str()), 0);
    Bytes got = ReadFileBytes(out);
    // More than 4096 bytes shows that output was written over several chunks before the input ran
    // out.
    ASSERT_GT(got.size(), 4096u);
    ASSERT_LT(got.size(), data.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin()));
}

TEST_F(ZlibEngineTest, FilesThatCannotBeOpenedFailWithoutStatus) {
    WriteFileBytes(in, NoisyBytes(100));
    std::string target = dir.file("target");
    WriteFileBytes(target, {'k', 'e', 'e', 'p'});
    std::string link = dir.file("link");
    const bool linked = fixtures::MakeSymbolicLink(target, link);
    std::string missing = dir.file("missing.bin");
    std::string noFolder = dir.file("no/such/folder.z");
    // Taken before the first call and compared after the last, so a failed call must also close
    // the file it did manage to open, such as the input when the output's folder does not exist.
    size_t openBefore = OpenFileCount();

    EngineProbe engine;
    EXPECT_EQ(engine.CompressFile(missing.c_str(), out.c_str(), 6), 0);
    EXPECT_FALSE(std::filesystem::exists(out)) << "output untouched when the input is missing";
    EXPECT_EQ(engine.CompressFile(in.c_str(), noFolder.c_str(), 6), 0);
    EXPECT_EQ(engine.DecompressFile(in.c_str(), noFolder.c_str()), 0);
    // Not every system lets the test make a link, so this case runs only where one was made.
    if (linked) {
        EXPECT_EQ(engine.CompressFile(in.c_str(), link.c_str(), 6), 0)
            << "never writes through a link";
    }
    EXPECT_EQ(ReadFileBytes(target), (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(engine.CompressFile(nullptr, out.c_str(), 6), 0);
    EXPECT_EQ(engine.DecompressFile(in.c_str(), nullptr), 0);

    EXPECT_TRUE(engine.statuses.empty());
    EXPECT_EQ(OpenFileCount(), openBefore);
}

TEST_F(ZlibEngineTest, FailedWriteEndsTheRunAtOnce) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    WriteFileBytes(in, NoisyBytes(20000));
    WriteFileBytes(packed, fixtures::ZlibCompress(NoisyBytes(20000)));
    struct Case {
        const char* name;
        bool compress;
    };
    for (Case c : {Case{"compress", true}, Case{"decompress", false}}) {
        SCOPED_TRACE(c.name);
        EngineProbe engine;
        // /dev/full opens normally but refuses every write for lack of space, so the failure comes
        // from the first flush and not from opening the file.
        int ok = c.compress ? engine.CompressFile(in.c_str(), "/dev/full", 6)
                            : engine.DecompressFile(packed.c_str(), "/dev/full");
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(engine.statuses, Statuses{"error"});
        // -1 is zlib's Z_ERRNO, the code for a file error.
        EXPECT_EQ(engine.m_nResult, -1);
        // Every zlib call is followed by a flush: one flush, one call.
        EXPECT_EQ(engine.flushes, 1);
        // The input would take about five fills of 4096 bytes; a single one shows that nothing
        // more was read after the failed write.
        EXPECT_EQ(engine.fills, 1);
    }
}

TEST_F(ZlibEngineTest, ReadErrorIsNotTheEndOfTheInput) {
    // A folder opens as a stream but every read fails.
#ifdef _WIN32
    GTEST_SKIP() << "a folder cannot be opened as a stream on Windows";
#endif
    EngineProbe engine;
    // A failed read gives no bytes, just as the end of the input does. Taking one for the other
    // would write a complete empty stream and report success.
    EXPECT_EQ(engine.CompressFile(Utf8FromPath(dir.path()).c_str(), out.c_str(), 6), 0);
    EXPECT_EQ(engine.statuses, Statuses{"error"});
    EXPECT_EQ(engine.flushes, 0) << "no stream is finished from a failed read";
}

TEST_F(ZlibEngineTest, AbortFlagEndsTheRunAndIsClearedByTheNext) {
    WriteFileBytes(in, NoisyBytes(20000));
    WriteFileBytes(packed, fixtures::ZlibCompress(NoisyBytes(20000)));
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compress" : "decompress");
        EngineProbe engine;
        // The flag is raised before the first fill, when the run has already started, so clearing
        // it at the start of a run does not undo it.
        engine.beforeFill = [](EngineProbe& e) { e.m_bAbort = 1; };
        auto run = [&] {
            return compress ? engine.CompressFile(in.c_str(), out.c_str(), 6)
                            : engine.DecompressFile(packed.c_str(), out.c_str());
        };
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(engine.fills, 1) << "the flag is seen at the start of the next pass";
        engine.beforeFill = nullptr;
        // Nothing here resets the flag from the first run. With the hook gone, success depends on
        // the new run clearing it.
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(engine.statuses, (Statuses{"abort", "OK"}));
    }
}

TEST_F(ZlibEngineTest, ExceptionsAreCaughtAndBothFilesClosed) {
    WriteFileBytes(in, NoisyBytes(20000));
    size_t openBefore = OpenFileCount();

    EngineProbe throwsInPass;
    // The hook waits until fills reads 2, so the exception strikes a run with its files open and
    // its stream in use.
    throwsInPass.beforeFill = [](EngineProbe& e) {
        if (e.fills == 2)
            throw std::runtime_error("hook");
    };
    EXPECT_EQ(throwsInPass.CompressFile(in.c_str(), packed.c_str(), 6), 0);
    EXPECT_TRUE(throwsInPass.statuses.empty());
    EXPECT_EQ(throwsInPass.m_pIn, nullptr);
    EXPECT_EQ(throwsInPass.m_pOut, nullptr);
    EXPECT_EQ(OpenFileCount(), openBefore);

    EngineProbe throwsInStatus;
    // Here the exception comes out of the status report itself, so closing the files must not
    // depend on that report returning.
    throwsInStatus.throwInStatus = true;
    EXPECT_EQ(throwsInStatus.CompressFile(in.c_str(), packed.c_str(), 6), 0);
    EXPECT_EQ(OpenFileCount(), openBefore);

    // The interrupted stream was ended: the same engine runs again.
    throwsInPass.beforeFill = nullptr;
    EXPECT_EQ(throwsInPass.CompressFile(in.c_str(), packed.c_str(), 6), 1);
    EXPECT_EQ(fixtures::ZlibDecompress(ReadFileBytes(packed)), NoisyBytes(20000));
}

TEST_F(ZlibEngineTest, BadLevelFailsWithError) {
    WriteFileBytes(in, NoisyBytes(10));
    EngineProbe engine;
    // zlib takes levels from -1 to 9. The refusal of 42 comes before any data is processed, hence
    // an error status but no flush.
    EXPECT_EQ(engine.CompressFile(in.c_str(), packed.c_str(), 42), 0);
    EXPECT_EQ(engine.statuses, Statuses{"error"});
    EXPECT_EQ(engine.flushes, 0);
}

} // namespace
