/*
 * Renders single cycles of a tiny masked strip and checks them in two ways: over the grid against
 * the picture ComposeView draws for the window, and over other backgrounds against values worked
 * out from the mask codes. Each test takes a request from Sprite and changes the fields it is
 * about. Expected colours are mostly written as RGB565 values and widened by Opaque565, since the
 * strip's pixels are in that format. Zooming and the surface conversion are checked on their own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "export/frame_render.h"
#include "export_fixtures.h"
#include "viewer/compose/compose.h"

namespace {

// A 2-cycle strip, 8 x 2 per frame: the second frame carries every code.
constexpr uint16_t kPixel = 0xF81F; // magenta, green 0
const std::vector<uint16_t> kRow(16, kPixel);

// Request stores a pointer to this object's mask, so a Sprite must outlive the requests taken from
// it.
struct Sprite {
    TestImage image = MakeImage({kRow, kRow});
    TestMask mask = MakeMask({"0123456789ABCDEF", "FFFFFFFF00000000"});
    // Red sits in the low byte, so 0x0000FF is red and 0xFF0000 blue.
    uint32_t colors[kTintColors] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF,
                                    0x808080, 0x102030, 0x00FFFF, 0xFF00FF};

    FrameRequest Request(BackgroundKind kind, int32_t cycle = 0) const {
        FrameRequest r;
        r.image = image.Source();
        r.mask = &mask.source;
        r.cycles = 2;
        r.cycle = cycle;
        std::memcpy(r.colors, colors, sizeof colors);
        r.background.kind = kind;
        return r;
    }
};

// Packs red into the top byte and alpha into the lowest, the order RgbaFrame::Rgba returns, so
// results compare directly.
uint32_t Opaque565(uint16_t pixel) {
    uint8_t rgb[3];
    Widen565(pixel, rgb);
    return uint32_t{rgb[0]} << 24 | uint32_t{rgb[1]} << 16 | uint32_t{rgb[2]} << 8 | 0xFF;
}

// The desktop window's picture at the same size, widened.
RgbaFrame WindowPicture(const FrameRequest& r, int32_t w, int32_t h) {
    ComposeInput input{r.cycles, r.cycle, r.image, r.mask, {}};
    std::memcpy(input.colors, r.colors, sizeof input.colors);
    Surface565 surface;
    EXPECT_TRUE(surface.Create(w, h));
    EXPECT_EQ(ComposeView(input, surface), ComposeOutcome::Drawn);
    RgbaFrame out;
    EXPECT_TRUE(SurfaceToRgba(surface, out));
    return out;
}

TEST(RenderFrame, OverTheGridItIsTheWindowsPicture) {
    const Sprite s;
    for (int32_t cycle : {0, 1})
        for (auto [w, h] : {std::pair{0, 0}, {13, 7}}) {
            FrameRequest r = s.Request(BackgroundKind::Grid, cycle);
            r.canvasWidth = w;
            r.canvasHeight = h;
            RgbaFrame out;
            ASSERT_TRUE(RenderFrame(r, out).ok());
            // A canvas size of 0 means the frame's own size, here 16 / 2 = 8 columns by 2 rows.
            const RgbaFrame expected = WindowPicture(r, w ? w : 8, h ? h : 2);
            EXPECT_EQ(out.pixels, expected.pixels) << "cycle " << cycle << " canvas " << w;
        }
}

TEST(RenderFrame, WithoutBackgroundAlphaFollowsTheMaskCodes) {
    Sprite s;
    // The strip-wide mask gives each cycle its own columns: cycle 0 has codes
    // 0..7 on top and opaque below; cycle 1 codes 8..15 over transparent.
    RgbaFrame out;
    ASSERT_TRUE(RenderFrame(s.Request(BackgroundKind::None, 1), out).ok());
    EXPECT_EQ(out.Rgba(7, 0), Opaque565(kPixel)); // code 15
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(out.Rgba(x, 1), 0u) << x;
    ASSERT_TRUE(RenderFrame(s.Request(BackgroundKind::None, 0), out).ok());
    const uint32_t magenta = Opaque565(kPixel);
    const uint32_t tint0 = Opaque565(0x0000); // green 0: 1/64 of red 31 truncates to 0
    // In cycle 0 the top row's column number equals its mask code: 0, 1, 3, 5 and 6 stay
    // transparent, 2 blends, 4 shades and 7 is the first tint.
    const struct {
        int x;
        uint32_t rgba;
    } top[] = {
        {0, 0},          {1, 0},
        {3, 0},          {5, 0},
        {6, 0},          {2, (magenta & 0xFFFFFF00) | 128}, // blend: the frame's colour at half
        {4, 0x00000080},                                    // shadow: black at half
        {7, tint0}};
    for (const auto& c : top)
        EXPECT_EQ(out.Rgba(c.x, 0), c.rgba) << "code " << c.x;
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(out.Rgba(x, 1), magenta) << x;

    FrameRequest wide = s.Request(BackgroundKind::None);
    // Twelve columns leave four spare around an eight-wide frame, two on each side, so the frame
    // starts at x 2.
    wide.canvasWidth = 12;
    ASSERT_TRUE(RenderFrame(wide, out).ok());
    EXPECT_EQ(out.Rgba(0, 1), 0u); // canvas around the frame: transparent
    EXPECT_EQ(out.Rgba(2, 1), magenta);
}

TEST(RenderFrame, TintsUseTheFrameGreenAndTheWellColours) {
    Sprite s;
    const std::vector<uint16_t> green63(16, 0x07E0);
    s.image = MakeImage({green63, green63});
    // Codes 7 to E pick colours 0 to 7 in order; the frame's green sets the strength, from 1/64 at
    // green 0 to full at green 63.
    s.mask = MakeMask({"789ABCDE00000000", "FFFFFFFF00000000"});
    RgbaFrame out;
    ASSERT_TRUE(RenderFrame(s.Request(BackgroundKind::None), out).ok());
    // Full intensity gives each colour's own RGB565 value.
    const uint32_t expected[8] = {Opaque565(0xF800), Opaque565(0x07E0), Opaque565(0x001F),
                                  Opaque565(0xFFFF), Opaque565(0x8410), Opaque565(0x3102),
                                  Opaque565(0xFFE0), Opaque565(0xF81F)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out.Rgba(i, 0), expected[i]) << "colour " << i;
}

TEST(RenderFrame, SolidBackgroundIsTheColourReducedLikeAWell) {
    const Sprite s;
    FrameRequest r = s.Request(BackgroundKind::Solid);
    r.background.color = 0x0000FF; // COLORREF red
    RgbaFrame out;
    ASSERT_TRUE(RenderFrame(r, out).ok());
    EXPECT_EQ(out.Rgba(0, 0), Opaque565(0xF800)); // transparent code
    // Shadow halves the background: red 31 becomes 15, and 15 << 11 is 0x7800.
    EXPECT_EQ(out.Rgba(4, 0), Opaque565(0x7800)); // shadow: halved
    EXPECT_EQ(out.Rgba(0, 1), Opaque565(kPixel));
}

TEST(RenderFrame, ImageOnlyCopiesEveryPixelAndNeedsNoMask) {
    Sprite s;
    FrameRequest r = s.Request(BackgroundKind::None, 1);
    r.mask = nullptr;
    RgbaFrame out;
    // Without imageOnly a missing mask is an error, so this call shows that the flag, not the null
    // pointer, selects the plain copy.
    EXPECT_EQ(RenderFrame(r, out).status, ExportStatus::NoMask);
    r.imageOnly = true;
    ASSERT_TRUE(RenderFrame(r, out).ok());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(out.Rgba(x, y), Opaque565(kPixel));
}

TEST(RenderFrame, RefusesWhatMakesNoPicture) {
    const Sprite s;
    MaskSource eightBit = s.mask.source;
    eightBit.bitCount = 8;
    const struct {
        const char* what;
        int32_t cycles, cycle, canvasW;
        const MaskSource* mask;
        ExportStatus status;
    } cases[] = {
        {"no cycles", 0, 0, 0, &s.mask.source, ExportStatus::InvalidArgument},
        {"cycle past the strip", 2, 2, 0, &s.mask.source, ExportStatus::InvalidArgument},
        {"canvas narrower than the frame", 2, 0, 7, &s.mask.source, ExportStatus::InvalidArgument},
        {"more cycles than columns", 17, 0, 0, &s.mask.source, ExportStatus::InvalidArgument},
        {"8-bit mask", 2, 0, 0, &eightBit, ExportStatus::NoMask},
    };
    for (const auto& c : cases) {
        FrameRequest r = s.Request(BackgroundKind::Grid);
        r.cycles = c.cycles;
        r.cycle = c.cycle;
        r.canvasWidth = c.canvasW;
        r.mask = c.mask;
        RgbaFrame out;
        EXPECT_EQ(RenderFrame(r, out).status, c.status) << c.what;
    }
}

TEST(ZoomNearest, RepeatsEachPixelIntoABlock) {
    RgbaFrame in = FewColorFrame(3, 2, 6);
    RgbaFrame out;
    ASSERT_TRUE(ZoomNearest(in, 3, out));
    ASSERT_EQ(out.width, 9);
    ASSERT_EQ(out.height, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(out.Rgba(x, y), in.Rgba(x / 3, y / 3)) << x << "," << y;
    ASSERT_TRUE(ZoomNearest(in, 1, out));
    EXPECT_EQ(out.pixels, in.pixels);
    EXPECT_FALSE(ZoomNearest(in, 0, out));
    RgbaFrame wide;
    // Zoomed by 65536 this would be 2^32 pixels wide, which wraps to 0 in 32 bits, so the size
    // must be refused before it is used.
    ASSERT_TRUE(wide.Create(1 << 16, 1));
    EXPECT_FALSE(ZoomNearest(wide, 1 << 16, out)); // beyond the largest picture
}

TEST(SurfaceToRgba, WidensByBitReplicationAndTurnsRowsTopDown) {
    Surface565 s;
    ASSERT_TRUE(s.Create(2, 2));
    // Rows of the surface are stored bottom-up, so Row(1) is the top of this two-row picture.
    s.Row(1)[0] = 0xFFFF; // top-left
    // 0x528A holds red 10, green 20 and blue 10; repeating the high bits gives 10 << 3 | 10 >> 2 =
    // 0x52 and 20 << 2 | 20 >> 4 = 0x51.
    s.Row(0)[1] = 0x528A; // bottom-right
    RgbaFrame out;
    ASSERT_TRUE(SurfaceToRgba(s, out));
    EXPECT_EQ(out.Rgba(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(out.Rgba(1, 1), 0x525152FFu);
    EXPECT_EQ(out.Rgba(1, 0), 0x000000FFu);
}

} // namespace
