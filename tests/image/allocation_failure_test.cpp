// Memory-block allocations fail on demand: the link wraps MemAlloc and
// MemResize (see CMakeLists.txt), so the image layer's own calls see the
// failures.
#include <string>

#include <gtest/gtest.h>

#include "image/bmp.h"
#include "image/jpeg.h"
#include "tests/fixtures/bmp_builder.h"
#include "tests/fixtures/fixtures.h"

namespace {
uint64_t g_failFrom = UINT64_MAX; // allocations and resizes of this size or more fail
}

extern "C" {
MemHandle __real__Z8MemAllocmb(uint64_t size, bool zeroFill);
MemHandle __real__Z9MemResizeP11MemoryBlockm(MemHandle block, uint64_t size);

MemHandle __wrap__Z8MemAllocmb(uint64_t size, bool zeroFill) {
    return size >= g_failFrom ? nullptr : __real__Z8MemAllocmb(size, zeroFill);
}

MemHandle __wrap__Z9MemResizeP11MemoryBlockm(MemHandle block, uint64_t size) {
    return size >= g_failFrom ? nullptr : __real__Z9MemResizeP11MemoryBlockm(block, size);
}
}

namespace {

using fixtures::Bytes;

class FailingAllocations : public testing::Test {
protected:
    void SetUp() override { m_blocksBefore = MemLiveBlockCount(); }
    void TearDown() override {
        g_failFrom = UINT64_MAX;
        EXPECT_EQ(MemLiveBlockCount(), m_blocksBefore) << "leaked blocks";
    }
    std::string write(const std::string& name, const Bytes& bytes) {
        std::string path = m_dir.file(name);
        fixtures::WriteFileBytes(path, bytes);
        return path;
    }

private:
    fixtures::TempDir m_dir;
    size_t m_blocksBefore = 0;
};

TEST_F(FailingAllocations, WrapReachesTheImageLayer) {
    g_failFrom = 1;
    EXPECT_EQ(CreateDib(1, 1, 24), nullptr);
    g_failFrom = UINT64_MAX;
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
    g_failFrom = 1064; // the working block itself
    EXPECT_EQ(LoadBmpFile(path.c_str(), false), nullptr);
    g_failFrom = 2000; // the resize to header, table and rows
    EXPECT_EQ(LoadBmpFile(path.c_str(), false), nullptr);
}

TEST_F(FailingAllocations, JpegDecodersGiveNullWhenTheBlockCannotBeMade) {
    Bytes jpeg = fixtures::EncodeJpeg(fixtures::PatternImage(64, 48));
    std::string path = write("view.jpg", jpeg);
    g_failFrom = 1000;
    EXPECT_EQ(LoadJpeg565(jpeg.data(), static_cast<int32_t>(jpeg.size())), nullptr);
    EXPECT_EQ(LoadJpegFile565(path.c_str()), nullptr);
    EXPECT_EQ(LoadJpegFile24(path.c_str()), nullptr);
}

} // namespace
