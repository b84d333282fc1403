// The fuzz checks must be able to fail: each is shown a fault it exists to see.
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fuzz/checks/compose_scene.h"
#include "fuzz/checks/invariants.h"
#include "fuzz/checks/reference_jpeg.h"
#include "fuzz/checks/workspace.h"
#include "fuzz/seeds/seeds.h"
#include "image/dib.h"

namespace {

// Each call starts with an empty list of problems, so an empty result means that this one check
// found nothing.
std::string BlockProblems(MemHandle block, BlockShape shape) {
    Problems problems;
    CheckBlock(block, shape, "block", problems);
    return problems.text();
}

} // namespace

TEST(FuzzChecks, BlockShapeMismatchesAreReported) {
    MemHandle block = CreateDib(3, 2, 24);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(BlockProblems(block, {24, 3, 2, true}), "");
    EXPECT_NE(BlockProblems(block, {16, 3, 2, true}).find("24 bits"), std::string::npos);
    EXPECT_NE(BlockProblems(block, {24, 4, 2, true}).find("expected 4 x 2"), std::string::npos);
    // A row of 3 pixels at 24 bits takes 9 bytes, padded to 12, so the two rows need 24 bytes
    // after the 40-byte header. Keeping 40 + 12 leaves room for one row while the header still
    // promises two.
    ASSERT_NE(MemResize(block, 40 + 12), nullptr); // rows cut short
    EXPECT_NE(BlockProblems(block, {24, 3, 2, true}).find("past the block"), std::string::npos);
    FreeDib(block);
    EXPECT_NE(BlockProblems(block, {24, 3, 2, true}).find("not a live block"), std::string::npos);
}

TEST(FuzzChecks, LeakedBlocksDescriptorsAndTemporaryFilesAreReported) {
    FuzzWorkspace& workspace = FuzzWorkspace::Get();
    // The snapshot has to come first, so that the block, the descriptor and the file made next are
    // all new compared with it.
    ResourceSnapshot before = TakeSnapshot();
    MemHandle block = MemAlloc(8, true);
    int fd = open("/dev/null", O_RDONLY);
    // The unnamed stream is destroyed at the end of this statement, which closes the file. It
    // therefore adds a leftover file but no open descriptor of its own.
    std::ofstream(workspace.tempFolder() + "/SC1.TMP") << "left";
    Problems problems;
    CheckNothingLeaked(before, problems);
    EXPECT_NE(problems.text().find("live blocks"), std::string::npos) << problems.text();
    EXPECT_NE(problems.text().find("descriptor"), std::string::npos) << problems.text();
    EXPECT_NE(problems.text().find("SC1.TMP"), std::string::npos) << problems.text();
    MemFree(block);
    close(fd);
    Problems after;
    CheckNothingLeaked(before, after); // the leftover was reported once and removed
    EXPECT_EQ(after.text(), "");
}

TEST(FuzzChecks, ReferenceJpegReadsSeedsAndRefusesGarbage) {
    // Neither 17 nor 9 is a multiple of 8, so the blocks at the right and bottom edges are only
    // partly used and the decoder must cut the picture to its true size.
    std::vector<uint8_t> jpeg = SeedJpeg(17, 9, 3);
    ReferenceJpeg ref = DecodeReferenceJpeg(jpeg.data(), jpeg.size(), 1u << 20);
    EXPECT_TRUE(ref.headerRead && ref.decoded);
    EXPECT_EQ(ref.width, 17);
    EXPECT_EQ(ref.height, 9);
    // Rows are packed without padding: 17 * 9 * 3 = 459 bytes. Rows padded to four bytes would
    // take 52 instead of 51 and give 468.
    EXPECT_EQ(ref.rgb.size(), 17u * 9 * 3);
    // A JPEG starts with the bytes FF D8, so this input already fails at the header.
    std::vector<uint8_t> garbage = {'B', 'M', 0, 1, 2, 3};
    EXPECT_FALSE(DecodeReferenceJpeg(garbage.data(), garbage.size(), 1u << 20).headerRead);
}

// Shadow over a grid line gives 0x4A69 and the rest is backdrop.
TEST(FuzzChecks, ReferenceComposeFollowsTheRules) {
    const uint32_t colours[8] = {};
    std::vector<uint8_t> bytes = EncodeSceneHeader(10, 10, 1, 0, 1, 1, 0, 1, 1, 1, 0, colours);
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00});
    std::unique_ptr<ComposeScene> scene = DecodeScene(bytes.data(), bytes.size());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->comparable);
    std::vector<uint16_t> pixels;
    ASSERT_EQ(ReferenceCompose(*scene, pixels), ComposeOutcome::Drawn);
    // Rows run from the top with ten pixels each, so column x of row y is at y * 10 + x: 54 here
    // and 25 for the last check.
    EXPECT_EQ(pixels[5 * 10 + 4], 0x4A69); // frame at (4, 5) from the top, on the y = 5 line
    EXPECT_EQ(pixels[0], 0x528A);
    EXPECT_EQ(pixels[2 * 10 + 5], 0x9CD3);
}

// A strip `red | blue` of two one-pixel frames whose mask row is "15, 0": a
// mask as wide as the strip gives cycle 1 its own (transparent) column, a mask
// one frame wide is shared by both cycles.
TEST(FuzzChecks, ReferenceComposeReadsEachCyclesMaskColumns) {
    constexpr uint16_t kRed = 0x1234;
    constexpr uint16_t kBlue = 0x5678;
    constexpr uint16_t kGridLine = 0x9CD3;
    struct Case {
        int16_t maskWidth;
        int8_t curCycle;
        uint16_t pixel;
    };
    const Case cases[] = {{2, 0, kRed}, {2, 1, kGridLine}, {1, 0, kRed}, {1, 1, kBlue}};
    const uint32_t colours[8] = {};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes =
            EncodeSceneHeader(10, 10, 2, c.curCycle, 2, 1, 0, 1, c.maskWidth, 1, 0, colours);
        bytes.insert(bytes.end(), {0x34, 0x12, 0x78, 0x56, 0xF0, 0x00, 0x00, 0x00});
        std::unique_ptr<ComposeScene> scene = DecodeScene(bytes.data(), bytes.size());
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->comparable);
        std::vector<uint16_t> pixels;
        ASSERT_EQ(ReferenceCompose(*scene, pixels), ComposeOutcome::Drawn);
        // The frame lands at (4, 5) from the top, on the y = 5 grid line.
        EXPECT_EQ(pixels[5 * 10 + 4], c.pixel)
            << "mask " << c.maskWidth << " wide, cycle " << int{c.curCycle};
    }
}
