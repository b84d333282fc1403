/*
 * Compares InflateWhole, which inflates a file into one memory block under a size limit, with
 * ZlibEngine, which inflates file to file. Both get the same input file, and the engine's verdict
 * and output are the expected values, so the table of cases states no results of its own. A second
 * test covers the limit, which the engine does not have.
 */
#include <gtest/gtest.h>

#include "container/whole_inflate.h"
#include "container/zlib_engine.h"
#include "noisy_bytes.h"
#include "tests/fixtures/fixtures.h"

using fixtures::Bytes;

namespace {

Bytes Joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Cut(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes Flipped(Bytes bytes, size_t at) {
    bytes.at(at) ^= 0x20;
    return bytes;
}

// Every file the engine takes (and fits) is taken in memory with the same
// bytes, and every file it refuses is refused: the loader falls back on the
// engine where the whole inflation fails, so a difference either way would
// change what a load gives.
TEST(WholeInflateTest, TakesWhatTheEngineTakesWithTheSameBytes) {
    fixtures::TempDir dir;
    const Bytes data = Joined(NoisyBytes(70000), Bytes(90000, 'a'));
    const Bytes z = fixtures::ZlibCompress(data);
    Bytes dictionary = z; // FDICT set, header check kept valid
    // 0x78BB is 30907, or 997 times 31, so the header still passes its check and only the
    // dictionary bit, 0x20, can cause a refusal.
    dictionary[1] = 0xBB;
    struct Case {
        const char* name;
        Bytes file;
    };
    // Cutting two bytes leaves half of the four-byte Adler-32. Flipping byte 0 makes the header
    // 0x589C, which is no multiple of 31.
    const Case cases[] = {
        {"whole stream", z},
        {"bytes after the stream", Joined(z, Bytes{1, 2, 3, 4, 5})},
        {"a second stream after the stream", Joined(z, z)},
        {"empty stream", fixtures::ZlibCompress({})},
        {"cut inside the stream", Cut(z, z.size() / 2)},
        {"cut inside the checksum", Cut(z, z.size() - 2)},
        {"damaged in the middle", Flipped(z, z.size() / 2)},
        {"damaged checksum", Flipped(z, z.size() - 1)},
        {"damaged header", Flipped(z, 0)},
        {"preset dictionary asked for", dictionary},
        {"empty file", {}},
        {"not zlib", Bytes(100, 'x')},
    };
    const std::string in = dir.file("in.z"), out = dir.file("out.bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::WriteFileBytes(in, c.file);
        ZlibEngine engine;
        const bool engineTakes = engine.DecompressFile(in.c_str(), out.c_str()) == 1;
        WholeInflation whole;
        // The data is 160000 bytes, far below this limit of 1048576, so the limit cannot cause a
        // difference here.
        ASSERT_EQ(InflateWhole(in.c_str(), 1 << 20, &whole), engineTakes);
        if (engineTakes) {
            EXPECT_EQ(Bytes(whole.bytes.get(), whole.bytes.get() + whole.size),
                      fixtures::ReadFileBytes(out));
        }
    }
    WholeInflation missing;
    EXPECT_FALSE(InflateWhole(dir.file("none.z").c_str(), 1 << 20, &missing));
}

TEST(WholeInflateTest, RefusesWhatDoesNotFitItsLimit) {
    fixtures::TempDir dir;
    const std::string in = dir.file("in.z");
    const Bytes data(100000, 'a');
    fixtures::WriteFileBytes(in, fixtures::ZlibCompress(data));
    WholeInflation whole;
    EXPECT_TRUE(InflateWhole(in.c_str(), data.size(), &whole));
    EXPECT_EQ(whole.size, data.size());
    // The limit is inclusive: 100000 bytes fit a limit of 100000 but not one of 99999.
    EXPECT_FALSE(InflateWhole(in.c_str(), data.size() - 1, &whole)) << "inflates past the limit";
    const Bytes noise = NoisyBytes(5000);
    fixtures::WriteFileBytes(in, fixtures::ZlibCompress(noise));
    // The 5000 inflated bytes would just fit, so here it is the size of the compressed file that
    // counts.
    EXPECT_FALSE(InflateWhole(in.c_str(), 5000, &whole)) << "a file larger than the limit";
}

} // namespace
