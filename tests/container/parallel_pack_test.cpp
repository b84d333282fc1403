// Packing a container of 1 MiB or more deflates it on the shared pool. CTest
// runs this binary with TYX_THREADS 1, 2, 3 and 8: each run must write the
// very bytes a one-thread pool makes, which plain inflate reads back.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "container/format.h"
#include "container/packer.h"
#include "container/parallel_deflate.h"
#include "container/zlib_engine.h"
#include "container_bytes.h"
#include "tests/fixtures/fixtures.h"

using fixtures::Bytes;

namespace {

// Compressible but not trivially so: words of a small alphabet with noise.
Bytes MemberBytes(size_t size, unsigned seed) {
    Bytes b(size);
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& byte : b) {
        state = state * 1664525u + 1013904223u;
        byte =
            static_cast<uint8_t>("tyx sprite view mask "[(state >> 24) % 21] ^ ((state & 3) << 5));
    }
    return b;
}

class ParallelPackTest : public ::testing::Test {
protected:
    fixtures::TempDir art;
    fixtures::ScopedTmpDir tmp;
    std::string base = art.file("walk"), output = art.file("walk.tyx");

    void TearDown() override { EXPECT_TRUE(tmp.entries().empty()); }

    // Eight views with masks, each member `memberSize` bytes; gives the
    // uncompressed container the packer must write.
    Bytes WriteMembers(size_t memberSize) {
        HeaderFields h;
        h.flags = TYXF_MASK | TYXF_AREA;
        h.views = 8;
        h.cycles = 4;
        std::vector<Bytes> members;
        for (int v = 0; v < 8; ++v) {
            std::string stem = base + "_0" + std::to_string(v);
            for (const char* ending : {".JPG", ".BMP"}) {
                members.push_back(MemberBytes(memberSize, static_cast<unsigned>(members.size())));
                fixtures::WriteFileBytes(stem + ending, members.back());
            }
        }
        return BuildContainer(h, members);
    }

    Bytes Pack() {
        EXPECT_EQ(PackTyx(output.c_str(), base.c_str(), "JPG", TYXF_MASK | TYXF_AREA, 4, 8, 0, 0, 0,
                          0, 0, 0, nullptr),
                  S_OK);
        return fixtures::ReadFileBytes(output);
    }
};

TEST_F(ParallelPackTest, RunsOnThePoolTheEnvironmentAsksFor) {
    const char* asked = std::getenv("TYX_THREADS");
    if (!asked)
        GTEST_SKIP() << "TYX_THREADS not set";
    EXPECT_EQ(ThreadPool::Shared().Threads(), static_cast<unsigned>(std::atoi(asked)));
}

TEST_F(ParallelPackTest, LargeContainerIsTheSameStreamForAnyThreadCount) {
    const Bytes container = WriteMembers(80 * 1024);
    ASSERT_GE(container.size(), 1u << 20);
    const Bytes packed = Pack();
    ThreadPool one(1);
    Bytes reference;
    ASSERT_EQ(ParallelDeflateMemory(container, reference, one), S_OK);
    EXPECT_TRUE(packed == reference) << "differs from the one-thread stream";
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x78);
    EXPECT_EQ(packed[1], 0x9C);
    size_t consumed = 0;
    EXPECT_TRUE(fixtures::ZlibDecompress(packed, &consumed) == container);
    EXPECT_EQ(consumed, packed.size()) << "nothing follows the stream";
    const double oneStream = static_cast<double>(fixtures::ZlibCompress(container, 6).size());
    EXPECT_LE(packed.size(), oneStream * 1.005);
}

// Below 1 MiB the engine writes its one stream, as before.
TEST_F(ParallelPackTest, SmallContainerStaysOneEngineStream) {
    const Bytes container = WriteMembers(60 * 1024);
    ASSERT_LT(container.size(), 1u << 20);
    const Bytes packed = Pack();
    std::string plain = art.file("plain.bin"), engineOut = art.file("engine.z");
    fixtures::WriteFileBytes(plain, container);
    ZlibEngine engine;
    ASSERT_EQ(engine.CompressFile(plain.c_str(), engineOut.c_str(), 6), 1);
    EXPECT_TRUE(packed == fixtures::ReadFileBytes(engineOut));
}

// The container is deflated while it is written; a failure late in it must
// still leave the output as it was and nothing beside it or in the
// temporary folder.
TEST_F(ParallelPackTest, LateFailureOfALargeContainerKeepsTheOutput) {
    const Bytes previous = {'o', 'l', 'd'};
    struct Case {
        const char* name;
        bool outputIsFolder;
        TyxResult expected;
        size_t reads; // members reported as read
    };
    const Case cases[] = {
        {"last mask missing", false, 2, 15},
        {"output is a folder", true, E_FAIL, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(WriteMembers(80 * 1024).size(), 1u << 20);
        std::filesystem::remove_all(output);
        if (c.outputIsFolder)
            std::filesystem::create_directory(output);
        else
            fixtures::WriteFileBytes(output, previous);
        if (!c.outputIsFolder)
            std::filesystem::remove(base + "_07.BMP");
        const std::vector<std::string> before = FolderEntries(art.path().string());
        PackRequest request;
        request.outputPath = output;
        request.basePath = base;
        request.flags = TYXF_MASK | TYXF_AREA;
        request.views = 8;
        std::vector<std::string> reads;
        request.memberRead = [&](const std::string& path) { reads.push_back(path); };
        EXPECT_EQ(PackSprite(request), c.expected);
        EXPECT_EQ(reads.size(), c.reads);
        if (!reads.empty()) {
            EXPECT_EQ(reads.front(), base + "_00.JPG");
        }
        EXPECT_EQ(FolderEntries(art.path().string()), before) << "nothing left beside the output";
        if (!c.outputIsFolder) {
            EXPECT_EQ(fixtures::ReadFileBytes(output), previous);
        }
        EXPECT_TRUE(tmp.entries().empty());
    }
}

} // namespace
