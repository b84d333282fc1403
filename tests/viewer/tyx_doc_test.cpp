// The sprite document: what opening a container leaves in its fields, the
// blocks it owns and frees, and that it never writes a file.
#include <QApplication>
#include <cstring>

#include "image/jpeg.h"
#include "viewer/view_sources.h"
#include "viewer_fixture.h"

namespace viewertest {
namespace {

// Copies a whole block, header included, so that two blocks can be compared by value. The lock is
// given back before returning, which leaves the lock count as it was.
std::vector<uint8_t> BlockBytes(MemHandle block) {
    const auto* bytes = static_cast<const uint8_t*>(MemLock(block));
    std::vector<uint8_t> copy(bytes, bytes + MemSize(block));
    MemUnlock(block);
    return copy;
}

TEST(CTyxDocTest, StartsAtZero) {
    const CTyxDoc doc;
    EXPECT_EQ(doc.m_nFlags, 0);
    EXPECT_EQ(doc.m_nViews, 0);
    EXPECT_EQ(doc.m_nCycles, 0);
    EXPECT_EQ(doc.m_nCurView, 0);
    EXPECT_EQ(doc.m_nCurCycle, 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(doc.m_hImage[i], nullptr);
        EXPECT_EQ(doc.m_hMask[i], nullptr);
        EXPECT_EQ(doc.m_pImageInfo[i], nullptr);
        EXPECT_EQ(doc.m_pImageBits[i], nullptr);
        // The OR is zero only if all three fields are.
        EXPECT_EQ(doc.m_nWidth[i] | doc.m_nHeight[i] | doc.m_nStride[i], 0);
        EXPECT_EQ(doc.m_colors[i], 0u);
    }
}

// The view count stays 0 while slots 0, 5 and 7 are filled, so freeing by m_nViews would leak
// them. The count of live blocks is taken before the first one is made.
TEST(CTyxDocTest, DeleteContentsFreesEverySlotWhateverTheViewCount) {
    const size_t before = MemLiveBlockCount();
    CTyxDoc doc;
    doc.m_hImage[5] = CreateDib(4, 4, 16);
    doc.m_hMask[7] = CreateDib(4, 4, 4);
    doc.m_hMask[0] = CreateDib(2, 2, 4);
    doc.m_nViews = 0;
    doc.DeleteContents();
    EXPECT_EQ(MemLiveBlockCount(), before);
    EXPECT_EQ(doc.m_hImage[5], nullptr);
    EXPECT_EQ(doc.m_hMask[7], nullptr);
}

TEST(CTyxDocTest, NewDocumentLoadsNothingAndFlagIsTheFrameworks) {
    CTyxDoc doc;
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_nViews, 0);
    EXPECT_FALSE(doc.IsModified());
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.IsModified());
}

// Adds nothing to ViewerTest; the name gives these tests a suite of their own.
class TyxDocOpenTest : public ViewerTest {};

TEST_F(TyxDocOpenTest, OpenLocksEachImageOnceAndMeasuresIt) {
    SpriteRecipe recipe;
    recipe.views = 8;
    recipe.width = [](int view) { return view + 1; }; // 1 to 8 pixels wide
    recipe.height = [](int view) { return 3 + view; };
    CTyxDoc* doc = Open(Pack(recipe));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_nViews, 8);
    EXPECT_EQ(doc->m_nCycles, 1);
    EXPECT_EQ(uint32_t(doc->m_nFlags), TYXF_MASK | TYXF_OUTDOORS);
    // Rows of 16-bit pixels are padded to four bytes: width 3 needs 6 bytes and takes 8, width 4
    // fills its 8 exactly.
    const int32_t strides[8] = {4, 4, 8, 8, 12, 12, 16, 16};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc->m_nWidth[i], i + 1);
        EXPECT_EQ(doc->m_nHeight[i], 3 + i);
        EXPECT_EQ(doc->m_nStride[i], strides[i]);
        // The lock is held for as long as the document is open, because m_pImageInfo and
        // m_pImageBits point into the locked block.
        EXPECT_EQ(MemLockCount(doc->m_hImage[i]), 1u);
        EXPECT_EQ(MemLockCount(doc->m_hMask[i]), 0u); // masks are locked only to paint
        // Locking again gives the same address but raises the count, so the next line must undo
        // it.
        EXPECT_EQ(static_cast<void*>(doc->m_pImageInfo[i]), MemLock(doc->m_hImage[i]));
        MemUnlock(doc->m_hImage[i]);
        // Past the header and the three 16-bit colour masks.
        EXPECT_EQ(doc->m_pImageBits[i], reinterpret_cast<uint8_t*>(doc->m_pImageInfo[i]) + 52);
        // The decoder's own picture of the same file.
        const std::string jpeg = m_dir->file("check.jpg");
        // The packed member is written out again and decoded without the document, which gives an
        // independent block to compare with, header and pixels alike.
        fixtures::WriteFileBytes(jpeg, ImageFile(recipe, i));
        MemHandle direct = LoadJpegFile565(jpeg.c_str());
        ASSERT_NE(direct, nullptr);
        EXPECT_EQ(BlockBytes(doc->m_hImage[i]), BlockBytes(direct));
        FreeDib(direct);
        EXPECT_EQ(doc->m_colors[i], 0u);
    }
    EXPECT_EQ(doc->m_nCurView, 0);
    EXPECT_EQ(doc->m_nCurCycle, 0);
}

TEST_F(TyxDocOpenTest, KeepsTheHeaderAndWhyAnOpenFailed) {
    SpriteRecipe recipe;
    recipe.cycles = 3;
    recipe.width = [](int) { return 90; };
    // This document is opened directly, outside any template or window, so the test itself calls
    // DeleteContents at the end to release the blocks.
    CTyxDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(Pack(recipe).c_str()));
    EXPECT_TRUE(opened.m_loadStatus.ok());
    EXPECT_EQ(opened.m_header.cycles, 3);
    EXPECT_EQ(opened.m_header.views, 1);
    EXPECT_EQ(opened.m_header.flags, TYXF_MASK | TYXF_OUTDOORS);

    const std::string plain = m_dir->file("plain.tyx");
    // Sixty-four equal bytes are readable but not a compressed container, whereas a missing file
    // fails at inflating. The same document is used for both, so the second status must replace
    // the first.
    fixtures::WriteFileBytes(plain, fixtures::Bytes(64, 'x'));
    CTyxDoc failed;
    EXPECT_FALSE(failed.OnOpenDocument(plain.c_str()));
    EXPECT_EQ(failed.m_loadStatus.fault, ContainerFault::NotCompressed);
    EXPECT_FALSE(failed.OnOpenDocument(m_dir->file("missing.tyx").c_str()));
    EXPECT_EQ(failed.m_loadStatus.fault, ContainerFault::NotInflated);
    opened.DeleteContents();
}

TEST_F(TyxDocOpenTest, OpaqueMaskShowsTheFrameCentredAndUpright) {
    SpriteRecipe recipe;
    recipe.cycles = 2;
    recipe.width = [](int) { return 20; }; // two frames of 10 x 6
    recipe.height = [](int) { return 6; };
    // With code 15 everywhere the frame's own pixels are shown unchanged, so the window can be
    // compared with the strip directly.
    recipe.code = [](int, int, int) { return uint8_t(15); };
    CTyxDoc* doc = Open(Pack(recipe));
    ASSERT_NE(doc, nullptr);
    doc->m_nCurCycle = 1;
    CTyxView* view = ActiveView();
    // Half of the five spare rows, rounded down to 2, goes below the frame because rows count from
    // the bottom; that leaves 3 above.
    SetClientSize(view, 15, 11); // 5 spare columns (2 left), 5 spare rows (3 above)
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB16);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            // Strip row y from the top is stored at row 5 - y from the bottom.
            uint16_t pixel;
            // Cycle 1 starts at column 10 of the 20-pixel strip. With a 40-byte stride, the top
            // left pixel of the frame is at byte 5 x 40 + 2 x 10 = 220.
            std::memcpy(&pixel, doc->m_pImageBits[0] + (5 - y) * doc->m_nStride[0] + 2 * (10 + x),
                        2);
            const auto* row = reinterpret_cast<const uint16_t*>(shown.constScanLine(3 + y));
            ASSERT_EQ(row[2 + x], pixel) << x << "," << y;
        }
}

TEST_F(TyxDocOpenTest, SaveCommandsAreDisabledAndWriteNothing) {
    const std::string path = Pack(SpriteRecipe{});
    const fixtures::Bytes before = fixtures::ReadFileBytes(path);
    ASSERT_NE(Open(path), nullptr);
    for (UINT id : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        EXPECT_FALSE(m_frame->CommandState(id).m_bEnabled) << id;
        // The command is sent although it is disabled, to show that sending it anyway leaves the
        // file as it was.
        m_frame->OnCommand(id);
    }
    EXPECT_TRUE(m_frame->CommandState(ID_FILE_CLOSE).m_bEnabled);
    EXPECT_EQ(fixtures::ReadFileBytes(path), before);
    EXPECT_EQ(m_dir->entries().size(), 3u); // the two member files and the container
}

TEST_F(TyxDocOpenTest, ActivationHookSeesTheDocumentOfTheActivatedView) {
    // Static, because the hook below captures nothing and can reach only static storage. It
    // outlives the test, hence the clear.
    static std::vector<std::pair<CTyxDoc*, BOOL>> seen;
    seen.clear();
    const auto previous = CTyxView::SetActivationHook(
        [](CTyxView&, CTyxDoc& doc, BOOL activate) { seen.emplace_back(&doc, activate); });
    CTyxDoc* first = Open(Pack(SpriteRecipe{}, "one.tyx"));
    CTyxDoc* second = Open(Pack(SpriteRecipe{}, "two.tyx"));
    // The earlier hook is put back before the first assertion, so a failure cannot leave this one
    // installed, and the closing of the windows is not recorded.
    CTyxView::SetActivationHook(previous);
    // Opening the second document deactivates the first view before activating its own, which
    // makes three calls.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(first, TRUE));
    EXPECT_EQ(seen[1], std::make_pair(first, FALSE));
    EXPECT_EQ(seen[2], std::make_pair(second, TRUE));
}

} // namespace
} // namespace viewertest
