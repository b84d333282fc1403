// Memory-block allocations fail on demand through the layer's failure
// threshold, so the image layer's own calls see the failures.
#include <string>

#include <gtest/gtest.h>

#include "image/bmp.h"
#include "image/jpeg.h"
#include "tests/fixtures/bmp_builder.h"
#include "tests/fixtures/fixtures.h"
#include "tests/image/memory_seams.h"

namespace {

using fixtures::Bytes;

// Compares the number of live blocks before and after a test, so a failed load that keeps a block
// is caught even though it returned null.
class FailingAllocations : public testing::Test {
protected:
    void SetUp() override { m_blocksBefore = MemLiveBlockCount(); }
    void TearDown() override { EXPECT_EQ(MemLiveBlockCount(), m_blocksBefore) << "leaked blocks"; }
    std::string write(const std::string& name, const Bytes& bytes) {
        std::string path = m_dir.file(name);
        fixtures::WriteFileBytes(path, bytes);
        return path;
    }

private:
    fixtures::TempDir m_dir;
    size_t m_blocksBefore = 0;
};

TEST_F(FailingAllocations, ThresholdReachesTheImageLayer) {
    {
        // The inner scope ends the failure, so the same call succeeding below shows that the
        // threshold caused the null.
        ScopedFailureThreshold failing(1);
        EXPECT_EQ(CreateDib(1, 1, 24), nullptr);
    }
    MemHandle block = CreateDib(1, 1, 24);
    EXPECT_NE(block, nullptr);
    FreeDib(block);
}

TEST_F(FailingAllocations, BmpReaderFreesTheWorkingBlock) {
    fixtures::BmpLayout l;
    l.width = 64;
    l.height = 64;
    l.rows.assign(32 * 64, 0x12);
    std::string path = write("mask.bmp", fixtures::MakeBmp(l));
    // Requests of the threshold's size fail too: 1064 stops a 1064-byte block.
    ScopedFailureThreshold failing(1064); // the working block itself
    EXPECT_EQ(LoadBmpFile(path.c_str(), false), nullptr);
    // The 1064-byte block now succeeds, but 40 + 64 + 32 * 64 = 2152 bytes does not, so the reader
    // has a block to free.
    failing.set(2000); // the resize to header, table and rows
    EXPECT_EQ(LoadBmpFile(path.c_str(), false), nullptr);
}

TEST_F(FailingAllocations, JpegDecodersGiveNullWhenTheBlockCannotBeMade) {
    Bytes jpeg = fixtures::EncodeJpeg(fixtures::PatternImage(64, 48));
    std::string path = write("view.jpg", jpeg);
    // Far below the pixels needed: 64 x 48 takes 6144 bytes at 16 bits and 9216 at 24.
    ScopedFailureThreshold failing(1000);
    EXPECT_EQ(LoadJpeg565(jpeg.data(), static_cast<int32_t>(jpeg.size())), nullptr);
    EXPECT_EQ(LoadJpegFile565(path.c_str()), nullptr);
    EXPECT_EQ(LoadJpegFile24(path.c_str()), nullptr);
}

} // namespace
