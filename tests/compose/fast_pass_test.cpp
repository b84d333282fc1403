// The fast pass must give exactly the pixels of the plain rule-table pass.
#include <gtest/gtest.h>

#include <random>

#include "viewer/compose/frame_pass.h"

namespace {

// The two sources point into the image and mask vectors. A move keeps those buffers and so the
// pointers; a copied Scene would still point into the one it was copied from.
struct Scene {
    std::vector<uint8_t> image, mask;
    ImageSource imageSource{};
    MaskSource maskSource{};
    uint32_t colors[kTintColors] = {};
    int32_t cycles = 1, curCycle = 0;
    Surface565 surface;
};

// Both ends are included, so an index into a table of seven runs from 0 to 6.
int32_t Uniform(std::mt19937& rng, int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
}

// Mask bytes in runs of 16 (one fast-loop step): random, all transparent,
// all opaque, one odd byte in an otherwise uniform run, or a few codes only.
void FillMask(std::mt19937& rng, std::vector<uint8_t>& bytes) {
    // The seven entries match the 0..6 drawn below; a longer table needs that upper end raised as
    // well.
    static const uint8_t kSomeCodes[] = {0, 2, 4, 7, 10, 14, 15};
    for (size_t start = 0; start < bytes.size(); start += 16) {
        const size_t end = std::min(bytes.size(), start + 16);
        // Mode 0 is random, 1 all transparent, 2 all opaque, 3 zeros with one odd byte, 4 a mix of
        // the listed codes.
        const int mode = Uniform(rng, 0, 4);
        for (size_t i = start; i < end; ++i) {
            if (mode == 0) {
                bytes[i] = uint8_t(rng());
            } else if (mode == 1 || mode == 2 || mode == 3) {
                bytes[i] = mode == 2 ? 0xFF : 0x00;
            } else {
                const uint8_t hi = kSomeCodes[Uniform(rng, 0, 6)],
                              lo = kSomeCodes[Uniform(rng, 0, 6)];
                bytes[i] = uint8_t(hi << 4 | lo);
            }
        }
        // Comes after the run is filled, or the odd byte would be overwritten. The last run may be
        // shorter than 16, so the position is drawn from its real length, which is at least 1.
        if (mode == 3)
            bytes[start + Uniform(rng, 0, int32_t(end - start) - 1)] = uint8_t(rng());
    }
}

Scene RandomScene(std::mt19937& rng) {
    Scene s;
    s.cycles = Uniform(rng, 1, 4);
    // A width of at least one column per cycle keeps the frame width at 1 or more, since an empty
    // frame is refused by PlanFramePass.
    const int32_t width = Uniform(rng, s.cycles, 300), height = Uniform(rng, 1, 24);
    s.curCycle = Uniform(rng, 0, s.cycles - 1);
    const int32_t stride = 2 * width + Uniform(rng, 0, 5); // odd strides too
    s.image.resize(size_t(stride) * height);
    for (uint8_t& b : s.image)
        b = uint8_t(rng());
    s.imageSource = {s.image.data(), width, height, stride};

    const int32_t fw = width / s.cycles;
    // Half of the scenes have a mask of exactly one frame; the others may be too small, too large
    // or cut short, so that the edges of the mask fall inside the frame.
    const bool exact = Uniform(rng, 0, 1) == 0;
    const int32_t maskWidth = exact ? fw : Uniform(rng, 0, width + 10);
    const int32_t maskHeight = exact ? height : Uniform(rng, 0, height + 3);
    // Rows of 4-bit codes are padded to 4 bytes: 9 columns are 36 bits, (36 + 31) / 32 = 2 words,
    // 8 bytes.
    const int64_t maskStride = ((4 * int64_t{maskWidth} + 31) / 32) * 4;
    s.mask.resize(size_t(maskStride * maskHeight));
    FillMask(rng, s.mask);
    const uint64_t available = exact ? s.mask.size() : Uniform(rng, 0, int32_t(s.mask.size()));
    s.maskSource = {s.mask.data(), available, maskWidth, maskHeight, 4};

    for (uint32_t& c : s.colors)
        c = uint32_t(rng());
    // The surface is never smaller than the frame, so the placement fits; the spare columns and
    // rows move the frame to varying offsets.
    EXPECT_TRUE(s.surface.Create(fw + Uniform(rng, 0, 40), height + Uniform(rng, 0, 9)));
    for (uint8_t& b : s.surface.bytes)
        b = uint8_t(rng()); // any pixel beneath, not just grid colours
    return s;
}

// Draws the scene both ways and tells whether the surfaces agree.
::testing::AssertionResult BothPassesAgree(const Scene& scene) {
    // Geometry, placement, mask layout and plan are made once and shared, so a difference can only
    // come from the two drawing functions.
    const FrameGeometry g = ComputeFrameGeometry(scene.imageSource.width, scene.imageSource.height,
                                                 scene.cycles, scene.curCycle);
    const Placement at = PlaceFrame(scene.surface.width, scene.surface.height, g.fw, g.fh);
    MaskLayout mask;
    if (!LayoutFrameMask(scene.maskSource, scene.cycles, g, mask))
        return ::testing::AssertionFailure() << "mask refused";
    FramePass pass;
    if (!PlanFramePass(scene.imageSource, g, at, scene.surface, mask, MakeTintTable(scene.colors),
                       pass))
        return ::testing::AssertionFailure() << "pass refused";
    // Both copies start from the same bytes, as blends and shadows depend on what lies beneath.
    Surface565 fast = scene.surface, plain = scene.surface;
    DrawFramePass(pass, fast);
    DrawFramePassByRules(pass, plain);
    for (int32_t y = 0; y < fast.height; ++y)
        for (int32_t x = 0; x < fast.width; ++x)
            if (fast.PixelFromTop(x, y) != plain.PixelFromTop(x, y))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << ": fast " << fast.PixelFromTop(x, y)
                       << ", rules " << plain.PixelFromTop(x, y);
    // The pixel loop above names the first differing spot; this catches a write into the row
    // padding, which that loop does not see.
    if (fast.bytes != plain.bytes)
        return ::testing::AssertionFailure() << "padding differs";
    return ::testing::AssertionSuccess();
}

TEST(FastPass, MatchesTheRuleTableOnRandomScenes) {
    std::mt19937 rng(20240601);
    for (int i = 0; i < 400; ++i) {
        const Scene scene = RandomScene(rng);
        ASSERT_TRUE(BothPassesAgree(scene))
            << "scene " << i << ": " << scene.imageSource.width << " x " << scene.imageSource.height
            << " / " << scene.cycles << ", mask " << scene.maskSource.width << " x "
            << scene.maskSource.height;
    }
}

TEST(FastPass, MatchesTheRuleTableForEveryCodeAndFramePixel) {
    // One row holding every 16-bit frame pixel (and a few more, so the
    // per-pixel tail runs too) over random surface pixels, once per code.
    constexpr int32_t kWidth = 65536 + 7;
    std::mt19937 rng(7);
    Scene scene;
    scene.image.resize(2 * size_t{kWidth});
    for (int32_t x = 0; x < kWidth; ++x) {
        // Low byte first: column 0x1234 stores 34 12. Columns from 65536 on wrap round and repeat
        // the values 0 to 6.
        scene.image[2 * x] = uint8_t(x);
        scene.image[2 * x + 1] = uint8_t(x >> 8);
    }
    scene.imageSource = {scene.image.data(), kWidth, 1, 2 * kWidth};
    for (uint32_t& c : scene.colors)
        c = uint32_t(rng());
    // Puts the largest value of every channel among the tints, which random colours would hardly
    // give.
    scene.colors[3] = 0xFFFFFF;
    ASSERT_TRUE(scene.surface.Create(kWidth, 1));
    for (uint8_t& b : scene.surface.bytes)
        b = uint8_t(rng());
    // 65543 columns come to (262172 + 31) / 32 = 8193 words, or 32772 bytes.
    scene.mask.resize(size_t((4 * int64_t{kWidth} + 31) / 32 * 4));
    scene.maskSource = {scene.mask.data(), scene.mask.size(), kWidth, 1, 4};
    for (int code = 0; code < 16; ++code) {
        // Both halves of the byte get the code, so 10 fills the mask with 0xAA and all pixels
        // follow one rule.
        std::fill(scene.mask.begin(), scene.mask.end(), uint8_t(code << 4 | code));
        EXPECT_TRUE(BothPassesAgree(scene)) << "code " << code;
    }
}

TEST(FastPass, RefusesFramesOutsideImageOrSurface) {
    std::vector<uint8_t> pixels(2 * 8 * 2);
    const ImageSource image{pixels.data(), 8, 2, 16};
    Surface565 surface;
    ASSERT_TRUE(surface.Create(8, 2));
    // An empty mask layout and tint table do not cause a refusal, as the first call below succeeds
    // with them.
    const MaskLayout mask;
    const TintTable tint;
    FramePass pass;
    EXPECT_TRUE(PlanFramePass(image, {4, 2, 4}, {0, 0}, surface, mask, tint, pass));
    // The geometry is width, height, first column: 5 + 4 = 9 passes the 8 image columns, where 4 +
    // 4 = 8 just fits. The calls below break, one at a time, the image height, the surface's right
    // edge, its lower bound and the frame width.
    EXPECT_FALSE(PlanFramePass(image, {4, 2, 5}, {0, 0}, surface, mask, tint, pass));
    EXPECT_FALSE(PlanFramePass(image, {4, 3, 0}, {0, 0}, surface, mask, tint, pass));
    EXPECT_FALSE(PlanFramePass(image, {4, 2, 0}, {5, 0}, surface, mask, tint, pass));
    EXPECT_FALSE(PlanFramePass(image, {4, 2, 0}, {0, -1}, surface, mask, tint, pass));
    EXPECT_FALSE(PlanFramePass(image, {0, 2, 0}, {0, 0}, surface, mask, tint, pass));
}

} // namespace
