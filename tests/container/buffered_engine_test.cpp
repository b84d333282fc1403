// The packer's and loader's engine buffers its files in large blocks; its
// results and files must be those of the plain engine, failures included.
#include <filesystem>
#include <gtest/gtest.h>

#include "container/buffered_engine.h"
#include "noisy_bytes.h"
#include "tests/fixtures/fixtures.h"

using fixtures::Bytes;
using fixtures::ReadFileBytes;
using fixtures::WriteFileBytes;

namespace {

// Mostly compressible, with noise runs: streams of very different lengths.
Bytes MixedBytes(size_t size) {
    // Even-numbered runs of 5000 bytes get a value that changes once in 700 bytes; the odd ones
    // keep their noise. Bytes 0 to 4999 therefore pack well and 5000 to 9999 poorly.
    Bytes out = NoisyBytes(size, 3);
    for (size_t i = 0; i < size; ++i)
        if ((i / 5000) % 2 == 0)
            out[i] = static_cast<uint8_t>(i / 700);
    return out;
}

struct EngineRun {
    // 1 when the engine reports success, 0 when it fails.
    int result;
    Bytes output;
};

// Runs either engine, chosen as a template argument, through real files and returns its result
// with the bytes left in the output file. compress and decompress both overwrite in.bin, so the
// tests keep their inputs in memory.
class BufferedEngineTest : public ::testing::Test {
protected:
    // Declared before in, whose initializer asks it for a path.
    fixtures::TempDir dir;
    std::string in = dir.file("in.bin");

    template <typename Engine> EngineRun compress(const Bytes& input, int level = 6) {
        WriteFileBytes(in, input);
        return runInto<Engine>(
            [&](Engine& e, const char* out) { return e.CompressFile(in.c_str(), out, level); });
    }
    template <typename Engine> EngineRun decompress(const Bytes& stream) {
        WriteFileBytes(in, stream);
        return runInto<Engine>(
            [&](Engine& e, const char* out) { return e.DecompressFile(in.c_str(), out); });
    }

private:
    // The output starts longer than any result, so truncation shows too.
    template <typename Engine, typename F> EngineRun runInto(F run) {
        std::string out = dir.file("out.bin");
        WriteFileBytes(out, Bytes(1 << 20, 0xEE));
        Engine engine;
        int result = run(engine, out.c_str());
        // Read back while the engine still exists, so every byte must have reached the file when
        // the run returns, not when the engine is destroyed.
        return {result, ReadFileBytes(out)};
    }
};

void ExpectSame(const EngineRun& plain, const EngineRun& buffered, const char* what) {
    EXPECT_EQ(plain.result, buffered.result) << what;
    EXPECT_TRUE(plain.output == buffered.output) << what;
}

} // namespace

TEST_F(BufferedEngineTest, SameStreamsAndSameBytesBack) {
    // Sizes run from nothing through whole 4096-byte chunks to two stream buffers and 77 bytes, so
    // input ends both on and off a block boundary.
    const std::pair<const char*, Bytes> inputs[] = {
        {"empty", {}},
        {"one chunk", NoisyBytes(4096, 1)},
        {"three chunks", NoisyBytes(3 * 4096, 2)},
        {"beyond one stream buffer", NoisyBytes(BufferedFileEngine::kStreamBuffer * 2 + 77, 4)},
        {"mixed, 1 MiB", MixedBytes(1 << 20)},
    };
    for (const auto& [what, input] : inputs) {
        EngineRun plain = compress<ZlibEngine>(input);
        EngineRun buffered = compress<BufferedFileEngine>(input);
        ExpectSame(plain, buffered, what);
        // Two engines failing alike would pass ExpectSame, so success is checked on its own.
        EXPECT_EQ(plain.result, 1) << what;
        EngineRun back = decompress<BufferedFileEngine>(buffered.output);
        EXPECT_EQ(back.result, 1) << what;
        EXPECT_TRUE(back.output == input) << what;
        ExpectSame(decompress<ZlibEngine>(buffered.output), back, what);
    }
}

TEST_F(BufferedEngineTest, BadStreamsFailAlikeWithTheSameBytesDecoded) {
    Bytes stream = fixtures::ZlibCompress(MixedBytes(600000));
    // Half a stream decodes for a while before its end is missed; the part already written has to
    // match as well as the failure.
    Bytes truncated(stream.begin(), stream.begin() + stream.size() / 2);
    Bytes corrupt = stream;
    corrupt[corrupt.size() / 3] ^= 0x55;
    const std::pair<const char*, Bytes> inputs[] = {{"truncated", truncated},
                                                    {"corrupt", corrupt},
                                                    {"not zlib", NoisyBytes(9000, 5)},
                                                    {"empty", {}}};
    for (const auto& [what, input] : inputs) {
        EngineRun plain = decompress<ZlibEngine>(input);
        ExpectSame(plain, decompress<BufferedFileEngine>(input), what);
        EXPECT_EQ(plain.result, 0) << what;
    }
}

TEST_F(BufferedEngineTest, FailedWritesStillFailTheRun) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // /dev/full opens normally and fails each write. 100 bytes may sit in a buffer until the final
    // flush, so an error that late must be caught as well; three buffers' worth can meet it
    // mid-run.
    const size_t sizes[] = {100, 20000, BufferedFileEngine::kStreamBuffer * 3};
    for (size_t size : sizes) {
        Bytes input = NoisyBytes(size, 6);
        WriteFileBytes(in, input);
        BufferedFileEngine engine;
        EXPECT_EQ(engine.CompressFile(in.c_str(), "/dev/full", 6), 0) << size;
        WriteFileBytes(in, fixtures::ZlibCompress(input));
        EXPECT_EQ(engine.DecompressFile(in.c_str(), "/dev/full"), 0) << size;
        // Both file pointers must be cleared after failed runs too.
        EXPECT_EQ(engine.m_pIn, nullptr);
        EXPECT_EQ(engine.m_pOut, nullptr);
    }
}

TEST_F(BufferedEngineTest, OneEngineServesRunAfterRun) {
    BufferedFileEngine engine;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        // Lengths and contents differ per run, so state left over from an earlier one would show.
        Bytes input = NoisyBytes(300000 + seed, seed);
        WriteFileBytes(in, input);
        std::string packed = dir.file("packed.z"), out = dir.file("again.bin");
        ASSERT_EQ(engine.CompressFile(in.c_str(), packed.c_str(), 6), 1);
        ASSERT_EQ(engine.DecompressFile(packed.c_str(), out.c_str()), 1);
        EXPECT_TRUE(ReadFileBytes(out) == input) << seed;
    }
}
