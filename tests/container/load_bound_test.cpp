// The loader's memory bound: the pictures of a container are held to
// AllocationBound of the container file's own size, each one and all of them
// together, however far its members inflate; a mask that is not 4-bit is
// refused before its rows are allocated.
#include <gtest/gtest.h>

#include "container/format.h"
#include "container/sprite.h"
#include "container_bytes.h"
#include "image/dib.h"
#include "platform/memory_block.h"
#include "tests/fixtures/bmp_builder.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/jpeg_encoder.h"

using fixtures::Bytes;

namespace {

// One flat grey JPEG: a few bytes a block, so a large picture deflates to
// almost nothing inside a container.
Bytes FlatJpeg(int width, int height) {
    fixtures::JpegEncoding e;
    e.width = width;
    e.height = height;
    e.inputSpace = JCS_GRAYSCALE;
    e.components = 1;
    const std::vector<uint8_t> row(static_cast<size_t>(width), 0x80);
    e.row = [&row](int) { return row.data(); };
    return fixtures::CompressJpeg(e);
}

// A BMP header declaring `width` x `height` at `bits` bits, padded with zero
// rows to just what the BMP reader asks of a file for rows that large (a
// byte for every 2048 bytes of rows): small once deflated.
Bytes JustifiedMaskHeader(int32_t width, int32_t height, uint16_t bits) {
    fixtures::BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = bits;
    layout.colorEntries = bits == 24 ? 0 : 16;
    const uint64_t rows = DibStride(static_cast<uint64_t>(width), bits) * height;
    layout.rows.assign(static_cast<size_t>(rows / 2048 + 1), 0);
    return fixtures::MakeBmp(layout);
}

class LoadBoundTest : public ::testing::Test {
protected:
    // Writes the container and loads it, measuring the memory-block layer.
    ContainerStatus LoadContainer(const HeaderFields& header, const std::vector<Bytes>& members,
                                  uint64_t memoryBound = 0) {
        const Bytes file = fixtures::ZlibCompress(BuildContainer(header, members), 9);
        m_fileSize = file.size();
        fixtures::WriteFileBytes(m_path, file);
        LoadOptions options;
        options.memoryBound = memoryBound;
        MemResetUsage();
        const ContainerStatus status = LoadSprite(m_path.c_str(), options, &m_sprite);
        m_usage = MemGetUsage();
        return status;
    }

    HeaderFields Header(int32_t views, bool masks) const {
        HeaderFields h;
        h.views = views;
        h.flags = (masks ? TYXF_MASK : 0) | TYXF_OUTDOORS;
        return h;
    }

    fixtures::TempDir m_dir;
    fixtures::ScopedTmpDir m_tmp;
    std::string m_path = m_dir.file("s.tyx");
    uint64_t m_fileSize = 0;
    LoadedSprite m_sprite;
    MemUsage m_usage;
};

// 8192 x 8192 at 16 bits is 128 MiB from a container of a few kilobytes:
// the floor of 64 MiB refuses it before its block is asked for.
TEST_F(LoadBoundTest, APictureBeyondTheContainersBoundIsRefusedBeforeItsBlock) {
    const Bytes jpeg = FlatJpeg(8192, 8192);
    ASSERT_EQ(LoadContainer(Header(1, false), {jpeg}).fault, ContainerFault::PicturesTooLarge);
    EXPECT_LT(m_fileSize * kAllocationPerInputByte, kAllocationFloor);
    EXPECT_LT(m_usage.largestRequest, kAllocationFloor);
    EXPECT_EQ(m_sprite.memoryBound, kAllocationFloor);
    EXPECT_FALSE(m_sprite.images[0]);
}

// Each view fits on its own; all eight at once do not.
TEST_F(LoadBoundTest, TheViewsTogetherAreHeldToTheBound) {
    const Bytes jpeg = FlatJpeg(512, 256); // 256 KiB at 16 bits
    const std::vector<Bytes> eight(8, jpeg);
    const uint64_t oneView = DibBlockBytes(512, 256, 16);
    ASSERT_EQ(LoadContainer(Header(8, false), eight, 5 * oneView).fault,
              ContainerFault::PicturesTooLarge);
    EXPECT_LE(m_usage.peakLiveBytes, 5 * oneView + (1u << 16));

    LoadedSprite fits;
    m_sprite = std::move(fits);
    ASSERT_TRUE(LoadContainer(Header(8, false), eight, 8 * oneView).ok());
    for (int v = 0; v < 8; ++v)
        EXPECT_TRUE(m_sprite.images[v]) << v;
}

// A mask must be 4-bit: a 24-bit 16384 x 16384 header (768 MiB of rows from
// a container of a few kilobytes) is refused from its header, and its view
// loads without a mask as for any mask that cannot be read.
TEST_F(LoadBoundTest, AMaskThatIsNot4BitIsRefusedBeforeItsRows) {
    const Bytes image = FlatJpeg(16, 8);
    for (uint16_t bits : {uint16_t{24}, uint16_t{8}, uint16_t{1}}) {
        SCOPED_TRACE(bits);
        LoadedSprite fresh;
        m_sprite = std::move(fresh);
        const Bytes mask = JustifiedMaskHeader(16384, 16384, bits);
        ASSERT_TRUE(LoadContainer(Header(1, true), {image, mask}).ok());
        EXPECT_LT(m_usage.largestRequest, uint64_t{1} << 20);
        EXPECT_TRUE(m_sprite.images[0]);
        EXPECT_FALSE(m_sprite.masks[0]);
    }
    // A 4-bit mask too large for the bound fails the load like any picture.
    LoadedSprite fresh;
    m_sprite = std::move(fresh);
    const Bytes mask = JustifiedMaskHeader(16384, 16384, 4); // 128 MiB of rows
    EXPECT_EQ(LoadContainer(Header(1, true), {image, mask}).fault,
              ContainerFault::PicturesTooLarge);
    EXPECT_LT(m_usage.largestRequest, kAllocationFloor);
}

} // namespace
