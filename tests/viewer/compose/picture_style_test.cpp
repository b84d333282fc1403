/*
 * Checks the styled view: the picture modes, the backdrops, the mask legend and the text that
 * describes one pixel. Most tests build a small strip and mask, compose them through
 * ComposeStyledView and compare single pixels. Others hold two routes to the same result against
 * each other, such as the default style against ComposeView, or the legend's names against
 * ApplyMaskCode, so that neither can change alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "compose_fixtures.h"
#include "viewer/compose/backdrop.h"
#include "viewer/compose/background_grid.h"
#include "viewer/compose/mask_legend.h"
#include "viewer/compose/mask_rules.h"
#include "viewer/compose/pixel_readout.h"
#include "viewer/compose/styled_compose.h"

namespace {

constexpr uint16_t A = 0x1111, B = 0x2222;

// Composes at the default zoom with both offsets 0 into a new w x h surface and checks the
// outcome. It uses EXPECT because gtest's ASSERT macros need a function that returns void.
Surface565 Styled(const ComposeInput& input, const PictureStyle& style, int32_t w, int32_t h,
                  ComposeOutcome expected) {
    Surface565 s;
    EXPECT_TRUE(s.Create(w, h));
    EXPECT_EQ(ComposeStyledView(input, style, ZoomFactor{}, 0, 0, s), expected);
    return s;
}

PictureStyle Mode(PictureMode mode) {
    PictureStyle style;
    style.mode = mode;
    return style;
}

TEST(MaskInspector, PaintsEachOfTheSixteenCodesInItsOwnColour) {
    // Each image pixel is the same, so only the mask code can make the columns differ. The window
    // fits the frame exactly, which makes the column number equal to the code.
    std::vector<uint16_t> row(16, 0xABCD);
    const TestImage image = MakeImage({row});
    const TestMask mask = MakeMask({"0123456789ABCDEF"});
    const Surface565 s = Styled(MakeInput(1, 0, image.Source(), &mask.source),
                                Mode(PictureMode::MaskInspector), 16, 1, ComposeOutcome::Drawn);
    std::set<uint16_t> seen;
    for (int code = 0; code < 16; ++code) {
        EXPECT_EQ(s.PixelFromTop(code, 0), MaskCodeLegend(uint8_t(code)).falseColor) << code;
        seen.insert(MaskCodeLegend(uint8_t(code)).falseColor);
    }
    // Sixteen different entries prove that no two codes share a colour.
    EXPECT_EQ(seen.size(), 16u);
}

TEST(MaskInspector, ZoomsLikeThePicture) {
    const TestImage image = MakeImage({{A, A, B, B}}); // two cycles of 2 x 1
    // The mask is as wide as one frame, not as the strip. Cycle 1 must still read it from column
    // 0; reading from column 2 would find only transparent codes. At zoom 3, window columns 0 to 2
    // show code 2 and columns 3 to 5 show code 15.
    const TestMask mask = MakeMask({"2F"});
    Surface565 s;
    ASSERT_TRUE(s.Create(6, 3));
    EXPECT_EQ(ComposeStyledView(MakeInput(2, 1, image.Source(), &mask.source),
                                Mode(PictureMode::MaskInspector), ZoomFactor{3, 1}, 0, 0, s),
              ComposeOutcome::Drawn);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(s.PixelFromTop(x, y), MaskCodeLegend(x < 3 ? 2 : 15).falseColor)
                << x << "," << y;
}

TEST(MaskInspector, NeedsAMaskAndKeepsTheOrderOfOutcomes) {
    const TestImage image = MakeImage({{A, B}});
    const ComposeInput input = MakeInput(1, 0, image.Source(), nullptr);
    Styled(input, Mode(PictureMode::MaskInspector), 2, 1, ComposeOutcome::NoMask);
    // Both problems apply here, a missing mask and a 2 x 1 frame in a 1 x 1 window; the window's
    // size is reported first.
    Styled(input, Mode(PictureMode::MaskInspector), 1, 1, ComposeOutcome::WindowTooSmall);
}

// The legend's names must say what the rule table really does.
TEST(MaskLegend, NamesAgreeWithTheRules) {
    TintTable tint;
    for (int i = 0; i < kTintColors; ++i)
        tint.r5[i] = uint8_t(i + 1); // each colour its own red
    // These two pixels keep the rules apart: transparent gives 0x528A, copy 0xFFFF, shadow 0x2945
    // and blend 0xA534, so a wrong name cannot pass by chance.
    const uint16_t s = 0xFFFF, b = 0x528A;
    for (int code = 0; code < 16; ++code) {
        const std::string name = MaskCodeLegend(uint8_t(code)).name;
        const uint16_t got = ApplyMaskCode(uint8_t(code), s, b, tint);
        if (name == "transparent")
            EXPECT_EQ(got, b) << code;
        else if (name == "copy")
            EXPECT_EQ(got, s) << code;
        else if (name == "shadow")
            EXPECT_EQ(got, Shadow(0, b, tint)) << code;
        else if (name == "blend")
            EXPECT_EQ(got, HalfBlend(s, b, tint)) << code;
        else {
            // An rfind from position 0 tests for the prefix. It asserts, because the index below
            // is read from the name's last character, which must be a digit: code 9 is "tint 2".
            ASSERT_EQ(name.rfind("tint ", 0), 0u) << code;
            const int i = name.back() - '0';
            EXPECT_EQ(i, code - kFirstTintCode);
            EXPECT_EQ(Red5(got), tint.r5[i]) << code; // green 63: the full colour
        }
    }
}

TEST(PictureStyle, DefaultStyleIsThePlainPicture) {
    // The fixed seed gives the same rounds on each run, so a failing round number can be replayed.
    std::mt19937 random(13);
    for (int round = 0; round < 20; ++round) {
        const int32_t w = 1 + int32_t(random() % 7), h = 1 + int32_t(random() % 5);
        std::vector<std::vector<uint16_t>> rows(h, std::vector<uint16_t>(w));
        std::vector<std::string> codes(h, std::string(w, '0'));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                rows[y][x] = uint16_t(random());
                codes[y][x] = "0123456789ABCDEF"[random() % 16];
            }
        const TestImage image = MakeImage(rows);
        const TestMask mask = MakeMask(codes);
        ComposeInput input = MakeInput(1, 0, image.Source(), &mask.source);
        input.colors[random() % 8] = uint32_t(random()) & 0xFFFFFF;
        Surface565 plain, styled;
        // The spare 13 columns and 12 rows leave backdrop around the frame. The window is at least
        // 14 x 13, so grid lines at 5 are drawn both ways and get compared too.
        ASSERT_TRUE(plain.Create(w + 13, h + 12));
        ASSERT_TRUE(styled.Create(w + 13, h + 12));
        EXPECT_EQ(ComposeView(input, plain),
                  ComposeStyledView(input, PictureStyle{}, ZoomFactor{}, 0, 0, styled));
        // Compares whole buffers, so row padding must match as well as pixels.
        EXPECT_EQ(plain.bytes, styled.bytes) << round;
    }
}

TEST(PictureStyle, ImageOnlyCopiesEveryPixelWithOrWithoutAMask) {
    const TestImage image = MakeImage({{A, B}, {B, A}});
    // Under the normal rules code 0 would hide the whole image, so seeing it proves that the mask
    // is ignored.
    const TestMask zeros = MakeMask({"00", "00"});
    // The cast gives both list elements one type; a bare nullptr beside a pointer would not
    // compile.
    for (const MaskSource* mask : {static_cast<const MaskSource*>(nullptr), &zeros.source}) {
        const Surface565 s = Styled(MakeInput(1, 0, image.Source(), mask),
                                    Mode(PictureMode::ImageOnly), 2, 2, ComposeOutcome::Drawn);
        EXPECT_EQ(s.PixelFromTop(0, 0), A);
        EXPECT_EQ(s.PixelFromTop(1, 0), B);
        EXPECT_EQ(s.PixelFromTop(0, 1), B);
        EXPECT_EQ(s.PixelFromTop(1, 1), A);
    }
}

TEST(Backdrops, GridPixelsAreTheGridFillsAtEverySize) {
    // The sizes cover no line at all (9 and 1), the first line (10), and 23 x 17, which has
    // columns at 5 and 15 but a single row at 5.
    for (auto [w, h] : {std::pair{9, 9}, {10, 10}, {23, 17}, {1, 1}}) {
        const Surface565 grid = Backdrop(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                ASSERT_EQ(BackdropPixelAt(PictureStyle{}, x, y, w, h), grid.PixelFromTop(x, y))
                    << w << "x" << h << " at " << x << "," << y;
    }
}

TEST(Backdrops, SolidAndCheckerboardFillTheWindowUnderTheFrame) {
    const TestImage image = MakeImage({{A}});
    // Code 0 lets the backdrop through, so even the pixel under the frame must show it.
    const TestMask clear = MakeMask({"0"});
    PictureStyle solid;
    solid.backdrop = BackdropKind::Solid;
    // The low byte is red: 0x40 is 64, 0x80 is 128 and 0xFF is 255.
    solid.solidColor = 0x00FF8040; // RGB(64, 128, 255)
    EXPECT_EQ(Colorref565(solid.solidColor), (64 >> 3) << 11 | (128 >> 2) << 5 | (255 >> 3));
    const ComposeInput input = MakeInput(1, 0, image.Source(), &clear.source);
    Surface565 s = Styled(input, solid, 20, 20, ComposeOutcome::Drawn);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            ASSERT_EQ(s.PixelFromTop(x, y), Colorref565(solid.solidColor));

    PictureStyle checker;
    checker.backdrop = BackdropKind::Checkerboard;
    s = Styled(input, checker, 20, 20, ComposeOutcome::Drawn);
    // Squares are 8 pixels wide, counted from the window's top left corner, and light where the
    // two square numbers add up to an even number: 19 / 8 = 2 twice gives 4, light; 15 / 8 = 1 and
    // 16 / 8 = 2 give 3, dark.
    const struct {
        int32_t x, y;
        uint16_t pixel;
    } cases[] = {{0, 0, kCheckerLight565},  {7, 7, kCheckerLight565},  {8, 0, kCheckerDark565},
                 {0, 8, kCheckerDark565},   {8, 8, kCheckerLight565},  {19, 19, kCheckerLight565},
                 {15, 16, kCheckerDark565}, {10, 10, kCheckerLight565}};
    for (const auto& c : cases)
        EXPECT_EQ(s.PixelFromTop(c.x, c.y), c.pixel) << c.x << "," << c.y;

    // A blend pixel mixes with the checkerboard beneath it.
    const TestMask blend = MakeMask({"2"});
    s = Styled(MakeInput(1, 0, image.Source(), &blend.source), checker, 20, 20,
               ComposeOutcome::Drawn);
    // Of 19 spare rows 9 go below and 10 above, and of 19 spare columns 9 go left, so the frame's
    // one pixel is at 9, 10. That is square 1, 1, a light one.
    EXPECT_EQ(s.PixelFromTop(9, 10),
              HalfBlend(A, kCheckerLight565, TintTable{})); // the 1 x 1 frame
}

TEST(PixelReadout, ChosenPixelsOfTheSecondCycle) {
    // Two cycles of 2 x 2; the mask is read from its first columns.
    const uint16_t red = 0xF800, green = 0x07E0, white = 0xFFFF;
    // Cycle 1 starts at strip column 2, so the frame is red, white over green, B. The A pixels
    // belong to cycle 0 and must not appear in any text.
    const TestImage image = MakeImage({{A, A, red, white}, {A, A, green, B}});
    const TestMask mask = MakeMask({"72", "4F"});
    ComposeInput input = MakeInput(2, 1, image.Source(), &mask.source);
    input.colors[0] = 0x000000FF; // pure red: green 0 gives k = 1, too dark to show
    const uint16_t beneath = kBackground565;
    // The result after the arrow follows the mask rules even in MaskInspector mode, not the false
    // colour on screen: white blended with 0x528A is 20, 41, 20, shown as 165,166,165. In
    // ImageOnly it repeats the image's own colour.
    const struct {
        int32_t x, y;
        PictureMode mode;
        const char* text;
    } cases[] = {
        {0, 0, PictureMode::Normal,
         "x 0, y 0  RGB 255,0,0  code 7 tint 0  -> RGB "
         "0,0,0"},
        {1, 0, PictureMode::MaskInspector,
         "x 1, y 0  RGB 255,255,255  code 2 blend  -> RGB "
         "165,166,165"},
        {0, 1, PictureMode::Normal, "x 0, y 1  RGB 0,255,0  code 4 shadow  -> RGB 41,40,41"},
        // Image Only names the mask's own code and says it is drawn copied.
        {1, 1, PictureMode::ImageOnly,
         "x 1, y 1  RGB 33,69,16  code 15 copy, drawn copied  -> RGB 33,69,16"},
        {0, 0, PictureMode::ImageOnly,
         "x 0, y 0  RGB 255,0,0  code 7 tint 0, drawn copied  -> RGB 255,0,0"},
        {0, 1, PictureMode::ImageOnly,
         "x 0, y 1  RGB 0,255,0  code 4 shadow, drawn copied  -> RGB 0,255,0"},
    };
    for (const auto& c : cases) {
        PixelReadout r;
        ASSERT_TRUE(ReadFramePixel(input, c.mode, c.x, c.y, beneath, r));
        EXPECT_EQ(ReadoutText(r), c.text);
    }
    PixelReadout r;
    // The limit is the 2 x 2 frame, not the strip, which does have a column 2.
    EXPECT_FALSE(ReadFramePixel(input, PictureMode::Normal, 2, 0, beneath, r)); // outside the frame
    EXPECT_FALSE(ReadFramePixel(input, PictureMode::Normal, 0, 2, beneath, r));
    EXPECT_FALSE(ReadFramePixel(input, PictureMode::Normal, -1, 0, beneath, r));
    // Without a mask the normal readout ends after "no mask" and gives no result, while ImageOnly
    // needs no code and still names the copied colour.
    input.mask = nullptr;
    ASSERT_TRUE(ReadFramePixel(input, PictureMode::Normal, 0, 0, beneath, r));
    EXPECT_EQ(ReadoutText(r), "x 0, y 0  RGB 255,0,0  no mask");
    ASSERT_TRUE(ReadFramePixel(input, PictureMode::ImageOnly, 0, 0, beneath, r));
    EXPECT_EQ(ReadoutText(r), "x 0, y 0  RGB 255,0,0  no mask, drawn copied  -> RGB 255,0,0");
}

} // namespace
