// Loading on many threads gives exactly what loading on one gives: the same
// status, the same entries set, the same block bytes, and no file left.
#include <algorithm>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <vector>

#include "container/format.h"
#include "container/sprite.h"
#include "container_bytes.h"
#include "image/dib.h"
#include "platform/block_owner.h"
#include "tests/fixtures/fixtures.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#endif

using fixtures::Bytes;

namespace {

// Everything a load hands over, blocks as bytes (nullopt: no block).
struct LoadResult {
    ContainerFault fault = ContainerFault::None;
    int systemError = 0;
    bool headerRead = false;
    int32_t views = 0, imageSlots = 0, maskSlots = 0;
    std::vector<std::optional<Bytes>> images, masks;

    bool operator==(const LoadResult&) const = default;
};

std::optional<Bytes> BytesOf(const OwnedBlock& block) {
    if (!block)
        return std::nullopt;
    BlockLock lock(block.get());
    return Bytes(lock.bytes(), lock.bytes() + lock.size());
}

LoadResult Load(const std::string& path, LoadOptions options, ThreadPool& pool) {
    options.pool = &pool;
    LoadedSprite sprite;
    ContainerStatus status = LoadSprite(path.c_str(), options, &sprite);
    LoadResult r{status.fault,
                 status.systemError,
                 sprite.headerRead,
                 sprite.views,
                 sprite.imageSlots,
                 sprite.maskSlots,
                 {},
                 {}};
    for (int i = 0; i < kTyxMaxViews; ++i) {
        r.images.push_back(BytesOf(sprite.images[i]));
        r.masks.push_back(BytesOf(sprite.masks[i]));
    }
    return r;
}

Bytes Jpeg(int view) {
    return fixtures::EncodeJpeg(fixtures::PatternImage(40 + 8 * view, 24 + view, view));
}

Bytes Mask(int view) {
    std::vector<uint8_t> codes(static_cast<size_t>(17 * 6));
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<uint8_t>((i * 3 + view) % 16);
    return fixtures::MakeBmp4(17, 6, codes);
}

std::vector<Bytes> Members(int views, bool masks) {
    std::vector<Bytes> m;
    for (int v = 0; v < views; ++v) {
        m.push_back(Jpeg(v));
        if (masks)
            m.push_back(Mask(v));
    }
    return m;
}

// A decoder that fails on one thread only: the image of view 2 (known by its
// width) gives no block, or throws.
enum class Sabotage { None, NullImage, Throw };
Sabotage g_sabotage = Sabotage::None;

uint32_t WidthOf(MemHandle block) {
    BlockLock lock(block);
    return lock.size() >= 8 ? fixtures::GetU32(Bytes(lock.bytes(), lock.bytes() + 8), 4) : 0;
}

MemHandle SabotagedImage(const char* path, int32_t depth, AllocationBudget& budget) {
    MemHandle block = StandardDecoders().image(path, depth, budget);
    if (g_sabotage == Sabotage::None || !block || WidthOf(block) != 40 + 8 * 2)
        return block;
    FreeDib(block);
    if (g_sabotage == Sabotage::Throw)
        throw std::bad_alloc();
    return nullptr;
}

MemHandle PlainMask(const char* path, AllocationBudget& budget) {
    return StandardDecoders().mask(path, budget);
}

const MemberDecoders kSabotaged{SabotagedImage, PlainMask};

class ParallelLoadTest : public ::testing::Test {
protected:
    fixtures::TempDir art;
    fixtures::ScopedTmpDir tmp;
    std::string tyx = art.file("sprite.tyx");
    size_t liveBefore = MemLiveBlockCount();
    ThreadPool one{1}, three{3}, eight{8};

    void TearDown() override {
        g_sabotage = Sabotage::None;
        EXPECT_TRUE(tmp.entries().empty()) << "temporary files left behind";
        EXPECT_EQ(MemLiveBlockCount(), liveBefore);
    }

    void Write(const HeaderFields& h, const std::vector<Bytes>& members, size_t cutTo = 0) {
        Bytes data = BuildContainer(h, members);
        if (cutTo)
            data.resize(cutTo);
        fixtures::WriteFileBytes(tyx, fixtures::ZlibCompress(data));
    }

    // The load on one thread, checked to equal the loads on three and eight,
    // also when the members' copying must read the inflated bytes back from
    // the temporary file from the start or part-way (after the first piece).
    LoadResult ExpectSameOnEveryPool(const LoadOptions& options = {}) {
        LoadResult sequential = Load(tyx, options, one);
        EXPECT_TRUE(Load(tyx, options, three) == sequential);
        EXPECT_TRUE(Load(tyx, options, eight) == sequential);
        for (size_t held : {size_t{1}, size_t{5000}}) {
            SCOPED_TRACE(held);
            LoadOptions spilled = options;
            spilled.heldInflated = held;
            EXPECT_TRUE(Load(tyx, spilled, one) == sequential);
            EXPECT_TRUE(Load(tyx, spilled, eight) == sequential);
        }
        return sequential;
    }
};

TEST_F(ParallelLoadTest, WholeAndDamagedSpritesLoadAlikeOnAnyPool) {
    HeaderFields masked;
    masked.views = 8;
    masked.flags = TYXF_MASK;
    HeaderFields plain = masked;
    plain.flags = 0;
    plain.views = 12;
    const Bytes full = BuildContainer(masked, Members(8, true));
    size_t view4Image = 47; // where view 4's image record starts
    for (int v = 0; v < 4; ++v)
        view4Image += 4 + Jpeg(v).size() + 4 + Mask(v).size();
    struct Case {
        const char* name;
        HeaderFields header;
        std::vector<Bytes> members;
        size_t cutTo;
        ContainerFault fault;
        int32_t imageSlots, maskSlots;
    };
    std::vector<Bytes> badImage = Members(8, true), badMask = Members(8, true);
    badImage[2 * 3] = Bytes(300, 0x5A);
    badMask[2 * 5 + 1] = Bytes{'B', 'M', 1, 2};
    const Case cases[] = {
        {"eight views with masks", masked, Members(8, true), 0, ContainerFault::None, 8, 8},
        {"twelve declared, no masks", plain, Members(8, false), 0, ContainerFault::None, 8, 8},
        {"view 3's image is no JPEG", masked, badImage, 0, ContainerFault::None, 4, 3},
        {"view 5's mask is no BMP", masked, badMask, 0, ContainerFault::None, 8, 8},
        {"ends inside view 4's image", masked, Members(8, true), view4Image + 40,
         ContainerFault::RecordCut, 4, 4},
        {"ends inside view 4's mask length", masked, Members(8, true),
         view4Image + 4 + Jpeg(4).size() + 2, ContainerFault::LengthCut, 5, 4},
        {"ends inside the last mask", masked, Members(8, true), full.size() - 3,
         ContainerFault::RecordCut, 8, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.header, c.members, c.cutTo);
        for (int32_t depth : {16, 24}) {
            LoadOptions options;
            options.depth = depth;
            LoadResult r = ExpectSameOnEveryPool(options);
            EXPECT_EQ(r.fault, c.fault);
            EXPECT_EQ(r.imageSlots, c.imageSlots);
            EXPECT_EQ(r.maskSlots, c.maskSlots);
        }
    }
}

// Members are copied out and decoded while the container is still being
// inflated; a stream that turns out damaged near its end still loads
// nothing, as if it had been refused before any member was read.
TEST_F(ParallelLoadTest, StreamFailingLateLoadsNothing) {
    HeaderFields h;
    h.views = 8;
    h.flags = TYXF_MASK;
    const Bytes z = fixtures::ZlibCompress(BuildContainer(h, Members(8, true)));
    Bytes damaged = z;
    damaged[damaged.size() - 2] ^= 0x40; // the Adler-32 no longer matches
    for (const Bytes& file : {Bytes(z.begin(), z.end() - 6), damaged}) {
        fixtures::WriteFileBytes(tyx, file);
        LoadResult r = ExpectSameOnEveryPool();
        EXPECT_EQ(r.fault, ContainerFault::NotInflated);
        EXPECT_FALSE(r.headerRead);
        EXPECT_EQ(r.imageSlots, 0);
        EXPECT_EQ(r.maskSlots, 0);
    }
}

// A decode that fails on one of the pool's threads ends the views where the
// sequential load ends them, even with later members cut off, and a throw
// leaves neither a file nor a block behind.
TEST_F(ParallelLoadTest, MemberFailingOnOneThreadGivesTheSequentialResult) {
    HeaderFields h;
    h.views = 8;
    h.flags = TYXF_MASK;
    Bytes full = BuildContainer(h, Members(8, true));
    Write(h, Members(8, true), full.size() - 100);
    LoadOptions options;
    options.decoders = &kSabotaged;
    g_sabotage = Sabotage::NullImage;
    LoadResult r = ExpectSameOnEveryPool(options);
    EXPECT_EQ(r.fault, ContainerFault::None) << "the cut after view 2 is never reached";
    EXPECT_EQ(r.imageSlots, 3);
    EXPECT_EQ(r.maskSlots, 2);
    EXPECT_FALSE(r.images[2].has_value());

    g_sabotage = Sabotage::Throw;
    for (ThreadPool* pool : {&one, &eight}) {
        options.pool = pool;
        LoadedSprite sprite;
        EXPECT_THROW(LoadSprite(tyx.c_str(), options, &sprite), std::bad_alloc);
        EXPECT_TRUE(tmp.entries().empty());
    }
}

#ifndef _WIN32
// Files may grow to `limit` bytes only, while it lives; writing past it
// fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    bool set() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

// The members fit in their files but the inflated container does not fit in
// its own: the load fails as the engine's failed write makes it fail, though
// the members were already copied out of the bytes in memory, and it is the
// temporary folder's fault, not the container's.
TEST_F(ParallelLoadTest, ContainerThatCannotBeWrittenLoadsNothing) {
    HeaderFields h;
    h.views = 8;
    h.flags = TYXF_MASK;
    const std::vector<Bytes> members = Members(8, true);
    size_t largest = 0;
    for (const Bytes& m : members)
        largest = std::max(largest, m.size());
    Write(h, members);
    FileSizeLimit limit(largest + 64);
    ASSERT_TRUE(limit.set());
    LoadResult r = ExpectSameOnEveryPool();
    EXPECT_EQ(r.fault, ContainerFault::TempWrite);
    EXPECT_FALSE(r.headerRead);
    EXPECT_EQ(r.imageSlots, 0);
}

// A pipe can be read once only: it goes to the engine as it always did, not
// through the one-step inflation, which reads a file before inflating it.
TEST_F(ParallelLoadTest, ContainerFromAPipeLoadsAsFromAFile) {
    HeaderFields h;
    h.views = 8;
    h.flags = TYXF_MASK;
    Write(h, Members(8, true));
    const LoadResult fromFile = Load(tyx, {}, eight);
    ASSERT_EQ(fromFile.fault, ContainerFault::None);
    const std::string pipe = art.file("pipe.tyx");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const Bytes bytes = fixtures::ReadFileBytes(tyx);
    std::thread writer([&] { fixtures::WriteFileBytes(pipe, bytes); });
    const LoadResult fromPipe = Load(pipe, {}, eight);
    writer.join();
    EXPECT_TRUE(fromPipe == fromFile);
}
#endif

} // namespace
