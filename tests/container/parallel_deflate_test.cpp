/*
 * Checks a deflater that cuts its input into blocks, compresses them on a thread pool and joins
 * them into one zlib stream. The same stream can be made in memory, from file to file, or by
 * OverlappedDeflate while the input is still being written. Its bytes must not depend on the route
 * or the thread count, so the output of one run serves as the reference for the others. Plain zlib
 * judges whether the stream is valid and how large it may be. HoleSource and FailingSink make a
 * read or a write fail at a chosen place, after which the output must be a prefix of the good
 * stream.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <zlib.h>

#include "container/pack_overlap.h"
#include "container/parallel_deflate.h"
#include "noisy_bytes.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/system_codes.h"

using fixtures::Bytes;

namespace {

// Input sizes are given in blocks so that they stay on the intended side of a block boundary if
// the block size changes.
constexpr size_t kBlock = kParallelDeflateBlock;

// Frames of an oval figure with tinted bands on transparent ground, the way
// sprite masks look.
std::vector<uint8_t> FigureMaskCodes(int width, int height, int frames) {
    std::vector<uint8_t> codes(static_cast<size_t>(width) * height, 0);
    // `frames` must not exceed `width`, or this is 0 and the remainder below divides by zero.
    int frameWidth = width / frames;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // For 1024 x 256 and 8 frames a frame is 128 wide. The oval is centred on column 64
            // with a radius of 38.4, and on row 115.2 with a radius of 102.4, so it spans about
            // columns 26 to 102 and rows 13 to 217.
            double dx = (x % frameWidth - frameWidth / 2.0) / (frameWidth * 0.3);
            double dy = (y - height * 0.45) / (height * 0.4);
            // Rows 20 to 39, 100 to 119 and 180 to 199 get codes 7 to 14, which change every 16
            // columns. The rest of the oval is 15 and the ground stays 0, so each code fits in
            // four bits.
            if (dx * dx + dy * dy < 1.0)
                codes[static_cast<size_t>(y) * width + x] =
                    (y / 20) % 4 == 1 ? static_cast<uint8_t>(7 + (x / 16) % 8) : 15;
        }
    return codes;
}

// A strip of frames over a gradient with noise, as artists' renders come out.
Bytes NoisyStripJpeg(int width, int height, uint32_t seed) {
    fixtures::RgbImage image{width, height, Bytes(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The unsigned product wraps at 32 bits, which is well defined, so a seed gives the
            // same picture on any platform. The top four bits, 0 to 15, become noise from -8 to 7.
            seed = seed * 1664525u + 1013904223u;
            int n = static_cast<int>(seed >> 28) - 8;
            // At height 256 the shade runs from 52 to 194, so adding 40 for red gives 234 at most
            // and still fits a byte. A much taller image would wrap.
            int shade = 60 + (x % 128 + y) / 3 + n;
            image.set(x, y, static_cast<uint8_t>(shade + 40), static_cast<uint8_t>(shade),
                      static_cast<uint8_t>(shade / 2 + (y / 16 % 3 == 1 ? 50 : 0)));
        }
    return fixtures::EncodeJpeg(image, 85);
}

// What the packer writes before compressing: a 47-byte header, then eight
// views of a JPEG strip and a 4-bit mask, each record a length and the bytes.
Bytes SpriteContainer(int width = 1024, int height = 256) {
    Bytes out = {'T', 'Y', 'X', ' '};
    // The rest of the header stays zero, because the deflater sees only bytes and does not
    // interpret the container.
    out.resize(47, 0);
    // All views share this mask, and the seed makes their JPEGs differ. One mask holds 131072
    // bytes of pixels, so its copies lie further apart than the 32 KiB deflate can look back.
    std::vector<uint8_t> codes = FigureMaskCodes(width, height, 8);
    for (unsigned view = 0; view < 8; ++view)
        for (const Bytes& member :
             {NoisyStripJpeg(width, height, view + 1), fixtures::MakeBmp4(width, height, codes)}) {
            fixtures::PutU32(out, static_cast<uint32_t>(member.size()));
            out.insert(out.end(), member.begin(), member.end());
        }
    return out;
}

// Built on the first call and shared by the tests after that, so the eight JPEGs are encoded once.
// It must stay longer than 5 * kBlock + 77 bytes, because a later test copies that much from its
// start.
const Bytes& Sprite() {
    static const Bytes sprite = SpriteContainer();
    return sprite;
}

// A failure is recorded but does not stop the caller, which gets whatever `out` holds.
Bytes Deflate(const Bytes& input, ThreadPool& pool) {
    Bytes out;
    EXPECT_EQ(ParallelDeflateMemory(input, out, pool), S_OK);
    return out;
}

// Plain zlib: the whole of `stream` must be one zlib stream of `expected`.
void ExpectInflatesTo(const Bytes& stream, const Bytes& expected) {
    // The spare byte lets output that is one byte too long show up as a mismatch, and gives zlib a
    // real buffer when `expected` is empty.
    Bytes back(expected.size() + 1);
    uLongf length = back.size();
    // Holds the available input on entry and the bytes actually used on return. Z_OK also means
    // that the Adler-32 at the end matched.
    uLong consumed = stream.size();
    ASSERT_EQ(uncompress2(back.data(), &length, stream.data(), &consumed), Z_OK);
    back.resize(length);
    EXPECT_TRUE(back == expected) << "inflated " << length << " bytes, expected "
                                  << expected.size();
    EXPECT_EQ(consumed, stream.size()) << "nothing may follow the stream";
}

class ParallelDeflateTest : public ::testing::Test {
protected:
    ThreadPool pool3{3};
};

TEST_F(ParallelDeflateTest, PlainInflateReadsBackEveryInput) {
    struct Case {
        const char* name;
        Bytes data;
    };
    // The sizes lie just below, on and just above a block boundary, where a missing, empty or
    // doubled last block would show.
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {42}},
        {"one block less one", NoisyBytes(kBlock - 1)},
        {"exactly one block", NoisyBytes(kBlock)},
        {"one block and one byte", NoisyBytes(kBlock + 1)},
        {"many blocks, odd end", NoisyBytes(9 * kBlock + 123)},
        {"incompressible, whole blocks", NoisyBytes(4 * kBlock, 99)},
        {"highly compressible", Bytes(11 * kBlock + 5, 'a')},
        {"sprite container", Sprite()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes z = Deflate(c.data, pool3);
        // The two header bytes and the four of the Adler-32 are the least that can surround the
        // deflate data.
        ASSERT_GE(z.size(), 6u);
        // 0x78 stands for deflate with a 32 KiB window and 0x9C for the default level. Together
        // they make 30876, a multiple of 31 as zlib requires.
        EXPECT_EQ(z[0], 0x78);
        EXPECT_EQ(z[1], 0x9C);
        ExpectInflatesTo(z, c.data);
    }
}

TEST_F(ParallelDeflateTest, EmptyInputGivesZlibsOwnEmptyStream) {
    EXPECT_EQ(Deflate({}, pool3), fixtures::ZlibCompress({}, 6));
}

TEST_F(ParallelDeflateTest, BytesDoNotDependOnTheThreadCount) {
    Bytes mixed = Sprite();
    Bytes noise = NoisyBytes(3 * kBlock + 7);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    ThreadPool one(1), two(2), eight(8);
    Bytes reference = Deflate(mixed, one);
    // Without this, runs that all failed with no output would compare as equal.
    ASSERT_FALSE(reference.empty());
    EXPECT_TRUE(Deflate(mixed, two) == reference);
    EXPECT_TRUE(Deflate(mixed, pool3) == reference);
    EXPECT_TRUE(Deflate(mixed, eight) == reference);
    EXPECT_TRUE(Deflate(mixed, ThreadPool::Shared()) == reference);
}

TEST_F(ParallelDeflateTest, FileToFileWritesTheSameStream) {
    fixtures::TempDir dir;
    std::string in = dir.file("container.bin"), out = dir.file("packed.tyx");
    fixtures::WriteFileBytes(in, Sprite());
    // If the old file were not cut to the new length, its tail would follow the stream and the
    // comparison would fail.
    fixtures::WriteFileBytes(out, NoisyBytes(5 * kBlock)); // longer than the result
    ASSERT_EQ(ParallelDeflateFile(in.c_str(), out.c_str(), pool3), S_OK);
    EXPECT_TRUE(fixtures::ReadFileBytes(out) == Deflate(Sprite(), pool3));
}

TEST_F(ParallelDeflateTest, SizeWithinHalfAPercentOfOneStream) {
    double parallel = static_cast<double>(Deflate(Sprite(), pool3).size());
    double single = static_cast<double>(fixtures::ZlibCompress(Sprite(), 6).size());
    // Only growth is limited: against a single stream of 1,000,000 bytes, up to 1,005,000 would
    // pass.
    EXPECT_LE(parallel / single, 1.005) << parallel << " bytes against " << single;
}

// Without each block's dictionary every block would spell out the pattern
// again: eight times the size of one stream.
TEST_F(ParallelDeflateTest, PrimedBlocksKeepMatchesAcrossBoundaries) {
    // The 20000-byte pattern is noise, so it shrinks only by matching its previous copy. That copy
    // lies within the 32 KiB window, but at the start of a block only the dictionary can supply
    // it.
    Bytes pattern = NoisyBytes(20000, 3), data;
    while (data.size() < 8 * kBlock)
        data.insert(data.end(), pattern.begin(), pattern.end());
    double parallel = static_cast<double>(Deflate(data, pool3).size());
    double single = static_cast<double>(fixtures::ZlibCompress(data, 6).size());
    EXPECT_LT(parallel / single, 1.1) << parallel << " bytes against " << single;
}

TEST_F(ParallelDeflateTest, PythonsZlibReadsIt) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available; plain zlib's check still ran";
    fixtures::TempDir dir;
    std::string in = dir.file("container.bin"), out = dir.file("packed.tyx");
    fixtures::WriteFileBytes(in, Sprite());
    ASSERT_EQ(ParallelDeflateFile(in.c_str(), out.c_str(), pool3), S_OK);
    // The first argument is the packed file and the second the original, and exit code 0 means
    // they agree. The single quotes keep paths with spaces whole.
    std::string command =
        "python3 -c 'import sys, zlib; a = open(sys.argv[1], \"rb\").read(); "
        "b = open(sys.argv[2], \"rb\").read(); sys.exit(0 if zlib.decompress(a) == b else 1)' '" +
        out + "' '" + in + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// Memory that cannot give the bytes at `badOffset`, if any (a block's read
// starts 32 KiB before it, with its dictionary).
class HoleSource : public DeflateSource {
public:
    // Keeps a reference, so the data must outlive the source. The default offset lies beyond any
    // real read, so nothing fails.
    explicit HoleSource(const Bytes& data, uint64_t badOffset = UINT64_MAX)
        : m_data(data), m_bad(badOffset) {}
    uint64_t Size() const override { return m_data.size(); }
    // Returns a pointer straight into the data and leaves the buffer argument unused. It changes
    // no state, so calls from several threads may overlap, but the range must lie within Size().
    const uint8_t* Read(uint64_t offset, size_t size, std::vector<uint8_t>&) override {
        // Subtracting instead of adding offset and size avoids overflow. With the hole at 1000, a
        // read of 200 from 900 fails because 100 < 200, while one of 100 from 900 ends just before
        // it and succeeds.
        if (offset <= m_bad && m_bad - offset < size)
            return nullptr;
        return m_data.data() + offset;
    }

private:
    const Bytes& m_data;
    uint64_t m_bad;
};

// Keeps what it is given; refuses its write number `failAt` (0 is the
// header; none when negative) and remembers any write after that one.
class FailingSink : public ByteSink {
public:
    explicit FailingSink(int failAt = -1) : m_failAt(failAt) {}
    bool Write(const void* data, size_t size) override {
        const auto* p = static_cast<const uint8_t*>(data);
        // A refused call counts too, so the numbers match the order of attempts. The counter is a
        // plain int, so writes must not overlap.
        int call = m_calls++;
        if (call == m_failAt)
            return false;
        // Later writes are accepted and stored, so a deflater that carries on is caught by this
        // flag and can also spoil the prefix.
        if (m_failAt >= 0 && call > m_failAt)
            wroteAfterFailure = true;
        bytes.insert(bytes.end(), p, p + size);
        return true;
    }
    Bytes bytes;
    bool wroteAfterFailure = false;

private:
    int m_failAt;
    int m_calls = 0;
};

bool IsPrefix(const Bytes& part, const Bytes& whole) {
    // The length test has to come first, because std::equal would otherwise read past the end of
    // `whole`.
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST_F(ParallelDeflateTest, RefusedWriteEndsTheRun) {
    // Five blocks and 9 bytes make six blocks. Write 0 is the header, block n is write n + 1, and
    // write 7 is the trailer.
    const Bytes input = NoisyBytes(5 * kBlock + 9);
    const Bytes good = Deflate(input, pool3);
    ThreadPool eight(8);
    for (int failAt : {0, 1, 3, 6, 7}) { // header, blocks 0, 2 and 5 (the last), trailer
        SCOPED_TRACE(failAt);
        HoleSource source(input);
        FailingSink sink(failAt);
        EXPECT_EQ(ParallelDeflate(source, sink, eight), E_ACCESSDENIED);
        EXPECT_FALSE(sink.wroteAfterFailure);
        EXPECT_TRUE(IsPrefix(sink.bytes, good));
        EXPECT_LT(sink.bytes.size(), good.size());
    }
}

TEST_F(ParallelDeflateTest, UnreadableBlockFailsTheRun) {
    const Bytes input = NoisyBytes(6 * kBlock);
    const Bytes good = Deflate(input, pool3);
    ThreadPool eight(8);
    // The hole lies inside block 3. If blocks are longer than 32 KiB plus 100 bytes, the
    // dictionary of block 4 starts after it, so later blocks can be read and must still not be
    // written.
    HoleSource source(input, 3 * kBlock + 100);
    FailingSink sink;
    EXPECT_EQ(ParallelDeflate(source, sink, eight), E_ACCESSDENIED);
    EXPECT_TRUE(IsPrefix(sink.bytes, good));
    // Blocks 0 to 2 of 6 make about half of the stream (give or take a few
    // bytes of framing); block 3 and on would make two thirds or more.
    EXPECT_LT(sink.bytes.size(), good.size() * 7 / 12) << "nothing from the failed block on";
}

TEST(ParallelDeflateFileTest, FailuresGiveTheirCodes) {
    fixtures::TempDir dir;
    std::string in = dir.file("container.bin"), out = dir.file("packed.tyx");
    std::string missing = dir.file("missing.bin"), noFolder = dir.file("none/packed.tyx");
    fixtures::WriteFileBytes(in, NoisyBytes(3 * kBlock));
    EXPECT_EQ(ParallelDeflateFile(nullptr, out.c_str()), E_INVALIDARG);
    EXPECT_EQ(ParallelDeflateFile(in.c_str(), nullptr), E_INVALIDARG);
    EXPECT_EQ(ParallelDeflateFile(missing.c_str(), out.c_str()), 2);
    EXPECT_FALSE(std::filesystem::exists(out)) << "the output is not touched";
    // The input is readable here, so the code comes from opening the output, and it differs
    // between systems.
    EXPECT_EQ(ParallelDeflateFile(in.c_str(), noFolder.c_str()), fixtures::kSystem.missingFolder);
    // `out` must not exist yet for the link to be made, and the calls above leave it that way.
    // Writing through the link would overwrite the input, hence the check that its bytes are
    // unchanged.
    if (fixtures::MakeSymbolicLink(in, out)) { // Wine makes no links
        EXPECT_NE(ParallelDeflateFile(in.c_str(), out.c_str()), S_OK) << "never through a link";
        EXPECT_TRUE(fixtures::ReadFileBytes(in) == NoisyBytes(3 * kBlock));
    }
#ifndef _WIN32 // a device that takes no byte (Wine would map the name to a Linux one)
    if (std::filesystem::exists("/dev/full")) {
        // The device opens normally and fails on writing, so this gives the same code as a sink
        // that refuses a write.
        EXPECT_EQ(ParallelDeflateFile(in.c_str(), "/dev/full"), E_ACCESSDENIED);
    }
#endif
}

// Deflating while the input is still being written, as the packer does:
// task 0 writes in pieces of uneven size and then writes the stream, the
// other tasks compress blocks as their bytes arrive.
struct Overlapped {
    bool streams = false;
    // Stays false when no stream was offered as well as when a write was refused, so it has to be
    // read together with `streams`.
    bool written = false;
    FailingSink sink;
};

// Both ends are inclusive: inputs of exactly 2 and exactly 6 blocks are streamed, one byte less or
// more is not.
constexpr uint64_t kSharedFrom = 2 * kBlock, kKeptMost = 6 * kBlock;

void WriteInPieces(OverlappedDeflate& copy, const Bytes& input) {
    const size_t header = std::min<size_t>(47, input.size());
    copy.Keep(input.data(), header);
    for (size_t done = header, piece = 0; done < input.size(); ++piece) {
        // Pieces alternate between 7919 and 300000 bytes, starting with the small one, so their
        // ends fall at uneven places in the blocks.
        const size_t want = std::min<size_t>(input.size() - done, piece % 2 ? 300000 : 7919);
        uint32_t room = 0;
        uint8_t* to = copy.Room(static_cast<uint32_t>(want), &room);
        // Room may grant less than was asked for, and the loop advances by what it granted. A
        // grant of 0 would repeat forever.
        ASSERT_GE(room, 1u);
        ASSERT_LE(room, want);
        std::memcpy(to, input.data() + done, room);
        // Commit must follow the copy, because other tasks may compress the bytes once they are
        // announced.
        copy.Commit(room);
        done += room;
    }
}

void DeflateWhileWriting(const Bytes& input, ThreadPool& pool, Overlapped& result,
                         bool whole = true) {
    OverlappedDeflate copy(kSharedFrom, kKeptMost);
    // One task per thread. A pool of one runs only task 0, so the stream must then be completed
    // without any call to CompressBlocks.
    pool.ForEach(pool.Threads(), [&](size_t task) {
        if (task == 0) {
            WriteInPieces(copy, input);
            // Finish comes before Streams because the answer depends on the whole input: its size
            // and whether the writer completed it. Passing false stands for a writer that broke
            // off, even though all bytes were handed over.
            copy.Finish(whole);
            result.streams = copy.Streams();
            if (result.streams)
                result.written = copy.WriteStream(result.sink);
            // Reached whether or not a stream was offered or its write succeeded, and only after
            // WriteStream has returned.
            copy.Stop();
            return;
        }
        copy.CompressBlocks();
    });
}

TEST_F(ParallelDeflateTest, StreamMadeWhileWritingIsTheSameForAnyPool) {
    struct Case {
        const char* name;
        Bytes data;
        bool streams;
    };
    const Case cases[] = {
        {"too small to share", NoisyBytes(kSharedFrom - 1), false},
        {"just large enough", NoisyBytes(kSharedFrom), true},
        {"whole blocks", NoisyBytes(3 * kBlock), true},
        {"one byte into a block", NoisyBytes(3 * kBlock + 1), true},
        {"sprite container", Bytes(Sprite().begin(), Sprite().begin() + 5 * kBlock + 77), true},
        {"at the limit", NoisyBytes(kKeptMost), true},
        {"past the limit", NoisyBytes(kKeptMost + 1), false},
    };
    ThreadPool one(1), two(2), eight(8);
    for (const Case& c : cases) {
        // Made by the ordinary route on one thread, so a match shows that overlapping the writing
        // with the compression changes no byte.
        const Bytes reference = Deflate(c.data, one);
        for (ThreadPool* pool : {&one, &two, &pool3, &eight}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(pool->Threads()) + " threads");
            Overlapped run;
            DeflateWhileWriting(c.data, *pool, run);
            EXPECT_EQ(run.streams, c.streams);
            if (c.streams) {
                EXPECT_TRUE(run.written);
                EXPECT_TRUE(run.sink.bytes == reference);
            }
        }
    }
}

TEST_F(ParallelDeflateTest, StreamWhileWritingStopsOnAnIncompleteInputOrARefusedWrite) {
    const Bytes input = NoisyBytes(5 * kBlock + 9);
    const Bytes good = Deflate(input, pool3);
    ThreadPool one(1), eight(8);
    for (ThreadPool* pool : {&one, &eight}) {
        SCOPED_TRACE(pool->Threads());
        Overlapped broken;
        DeflateWhileWriting(input, *pool, broken, false);
        EXPECT_FALSE(broken.streams) << "the writer did not finish the input";
        for (int failAt : {0, 1, 4, 7}) { // header, blocks 0 and 3, trailer
            SCOPED_TRACE(failAt);
            Overlapped refused;
            // Replaced before the run, so the count of writes starts at 0 for each failing
            // position.
            refused.sink = FailingSink(failAt);
            DeflateWhileWriting(input, *pool, refused);
            // The stream is offered before anything is written, so a refused write shows in
            // `written` and not here.
            EXPECT_TRUE(refused.streams);
            EXPECT_FALSE(refused.written);
            EXPECT_FALSE(refused.sink.wroteAfterFailure);
            EXPECT_TRUE(IsPrefix(refused.sink.bytes, good));
        }
    }
}

} // namespace
