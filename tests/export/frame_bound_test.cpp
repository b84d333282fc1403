// The frames of a sprite are measured before anything is sized by its cycle
// count: frames narrower than a pixel are no picture, and frames beyond the
// allowance of the sprite's memory bound are refused.
#include <gtest/gtest.h>

#include "container/format.h"
#include "container/sprite.h"
#include "export/sprite_export.h"
#include "tests/fixtures/fixtures.h"

using fixtures::Bytes;

namespace {

// A one-view container without masks: a `width` x 2 strip of `cycles`.
class FrameBoundTest : public ::testing::Test {
protected:
    void Load(int width, int32_t cycles) {
        Bytes data = {'T', 'Y', 'X', ' '};
        for (uint32_t field : {0u, static_cast<uint32_t>(TYXF_OUTDOORS),
                               static_cast<uint32_t>(cycles), 1u, 0u, 0u, 0u, 0u, 0u, 0u})
            fixtures::PutU32(data, field);
        data.insert(data.end(), {'J', 'P', 'G'});
        const Bytes jpeg = fixtures::EncodeJpeg(fixtures::PatternImage(width, 2));
        fixtures::PutU32(data, static_cast<uint32_t>(jpeg.size()));
        data.insert(data.end(), jpeg.begin(), jpeg.end());
        fixtures::WriteFileBytes(m_path, fixtures::ZlibCompress(data));
        m_sprite = LoadedSprite{};
        ASSERT_TRUE(LoadSprite(m_path.c_str(), LoadOptions{}, &m_sprite).ok());
    }

    fixtures::TempDir m_dir;
    fixtures::ScopedTmpDir m_tmp;
    std::string m_path = m_dir.file("f.tyx");
    LoadedSprite m_sprite;
};

TEST_F(FrameBoundTest, MoreCyclesThanColumnsIsNoPicture) {
    for (int32_t cycles : {65, INT32_MAX}) {
        Load(64, cycles);
        std::vector<RgbaFrame> frames;
        RgbaFrame sheet;
        SheetPlan plan;
        EXPECT_EQ(RenderViewCycles(m_sprite, 0, SpriteLook{}, frames).status,
                  ExportStatus::InvalidArgument);
        EXPECT_TRUE(frames.empty());
        EXPECT_EQ(RenderAllViewsCycles(m_sprite, SpriteLook{}, frames).status,
                  ExportStatus::InvalidArgument);
        EXPECT_EQ(RenderSheet(m_sprite, SpriteLook{}, SheetLayout::Grid, sheet, plan).status,
                  ExportStatus::InvalidArgument);
    }
}

// 64 one-pixel frames: four bytes of pixels each beside the cost of the frame
// itself, which is what a strip cut into many frames mostly spends.
TEST_F(FrameBoundTest, FramesBeyondTheAllowanceOfTheBoundAreRefused) {
    Load(64, 64);
    std::vector<RgbaFrame> frames;
    ASSERT_TRUE(RenderViewCycles(m_sprite, 0, SpriteLook{}, frames).ok());
    EXPECT_EQ(frames.size(), 64u);

    m_sprite.memoryBound = 64 * 8;
    EXPECT_EQ(RenderViewCycles(m_sprite, 0, SpriteLook{}, frames).status,
              ExportStatus::FramesTooLarge);
    EXPECT_TRUE(frames.empty());
    RgbaFrame sheet;
    SheetPlan plan;
    EXPECT_EQ(RenderSheet(m_sprite, SpriteLook{}, SheetLayout::Grid, sheet, plan).status,
              ExportStatus::FramesTooLarge);
}

} // namespace
