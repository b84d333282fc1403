/*
 * Checks what ComposeView paints on a 16-bit surface and which outcome it reports. A typical case
 * builds a small image and mask from literals, joins them with MakeInput and composes onto a new
 * surface. The result is read back as rows of letters, as pixels counted from the top, or byte for
 * byte against Backdrop. The sources hold pointers into the image and mask objects, so those must
 * outlive the call. The later cases give sizes, strides and cycles that do not match their blocks,
 * where the frame has to be left out and the outcome still be right.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>

#include "compose_fixtures.h"
#include "viewer/compose/background_grid.h"
#include "viewer/compose/frame_geometry.h"

namespace {

using Rows = std::vector<std::string>;

// Six distinct pixel values, one letter each, let an expected picture be written as text. A dot in
// those pictures marks a spot where none of the six shows.
constexpr uint16_t A = 0x1111, B = 0x2222, C = 0x3333, D = 0x4444, E = 0x5555, F = 0x6666;
const std::vector<std::pair<uint16_t, char>> kLetters = {{A, 'A'}, {B, 'B'}, {C, 'C'},
                                                         {D, 'D'}, {E, 'E'}, {F, 'F'}};

// Uses EXPECT rather than ASSERT because gtest's fatal checks need a void function. A failure here
// is therefore recorded and the caller still goes on with the surface.
Surface565 Compose(const ComposeInput& input, int32_t w, int32_t h, ComposeOutcome expected) {
    Surface565 s;
    EXPECT_TRUE(s.Create(w, h));
    EXPECT_EQ(ComposeView(input, s), expected);
    return s;
}

TEST(ComposeView, NothingIsDrawnWithoutCycles) {
    const TestImage image = MakeImage({{A}});
    // INT32_MIN is the extreme of the negative counts: it has no positive counterpart in 32 bits,
    // so code that negated the count would overflow.
    for (int32_t cycles : {0, -1, INT32_MIN}) {
        const ComposeInput input = MakeInput(cycles, 0, image.Source(), nullptr);
        EXPECT_FALSE(NeedsSurface(input));
        const Surface565 s = Compose(input, 4, 4, ComposeOutcome::NothingDrawn);
        // Counts on Create leaving the bytes at zero: not even the backdrop may be painted when
        // there are no cycles.
        for (uint8_t b : s.bytes)
            ASSERT_EQ(b, 0); // untouched
    }
    EXPECT_TRUE(NeedsSurface(MakeInput(1, 0, image.Source(), nullptr)));
}

TEST(ComposeView, OutcomesAreDecidedInPaintOrder) {
    const TestImage image = MakeImage({{A, B, C}, {D, E, F}}); // 3 x 2
    const TestMask mask = MakeMask({"FFF", "FFF"});
    MaskSource eightBit = mask.source;
    // The copy still points at the rows owned by mask; only the stated depth differs, so the
    // refusal can come from nothing else.
    eightBit.bitCount = 8;
    const struct {
        const char* what;
        int32_t w, h;
        const MaskSource* mask;
        ComposeOutcome outcome;
    } cases[] = {
        {"exact fit", 3, 2, &mask.source, ComposeOutcome::Drawn},
        {"one column short", 2, 2, &mask.source, ComposeOutcome::WindowTooSmall},
        {"one row short", 3, 1, &mask.source, ComposeOutcome::WindowTooSmall},
        {"too small is told before the mask", 2, 2, nullptr, ComposeOutcome::WindowTooSmall},
        {"no mask", 3, 2, nullptr, ComposeOutcome::NoMask},
        {"not a 4-bit mask", 3, 2, &eightBit, ComposeOutcome::NoMask},
    };
    for (const auto& c : cases) {
        // The size changes from case to case, so each needs its own surface. For a 3 x 2 frame, 2
        // x 2 lacks a column and 3 x 1 lacks a row.
        Surface565 s;
        ASSERT_TRUE(s.Create(c.w, c.h));
        EXPECT_EQ(ComposeView(MakeInput(1, 0, image.Source(), c.mask), s), c.outcome) << c.what;
    }
}

TEST(ComposeView, OutcomeTexts) {
    EXPECT_STREQ(OutcomeText(ComposeOutcome::WindowTooSmall), "Window too small!!");
    EXPECT_STREQ(OutcomeText(ComposeOutcome::NoMask), "No Mask!!!");
    // A null text means there is no message to show, which holds for a drawn frame as well as for
    // nothing drawn.
    EXPECT_EQ(OutcomeText(ComposeOutcome::Drawn), nullptr);
    EXPECT_EQ(OutcomeText(ComposeOutcome::NothingDrawn), nullptr);
}

TEST(ComposeView, ExactFitDrawsAtTheOrigin) {
    const TestImage image = MakeImage({{A, B, C}, {D, E, F}});
    const TestMask mask = MakeMask({"FFF", "FFF"});
    const Surface565 s =
        Compose(MakeInput(1, 0, image.Source(), &mask.source), 3, 2, ComposeOutcome::Drawn);
    EXPECT_EQ(Picture(s, kLetters), (Rows{"ABC", "DEF"}));
}

TEST(ComposeView, FiveSpareColumnsAndRowsSplitTwoAndThree) {
    // 3 x 2 frame in 8 x 7: columns 2..4; rows 2..3 from the bottom, so two
    // rows below and three above. No grid line fits (8 - 4 <= 5).
    const TestImage image = MakeImage({{A, B, C}, {D, E, F}});
    // Fully opaque, so that the position alone decides the picture: (8 - 3) / 2 = 2 columns to the
    // left and (7 - 2) / 2 = 2 rows below, the odd one going right and above.
    const TestMask mask = MakeMask({"FFF", "FFF"});
    const Surface565 s =
        Compose(MakeInput(1, 0, image.Source(), &mask.source), 8, 7, ComposeOutcome::Drawn);
    const Rows expected = {"........", "........", "........", "..ABC...",
                           "..DEF...", "........", "........"};
    EXPECT_EQ(Picture(s, kLetters), expected);
}

TEST(ComposeView, MaskRowsMeetImageRowsFromTheBottom) {
    // The mask's top row is transparent, its bottom row opaque, and that
    // holds for the image's top and bottom rows in a bottom-up surface.
    const TestImage image = MakeImage({{A, B}, {C, D}, {E, F}});
    // Listed from the top: "00" hides A and B, "F0" keeps C, "0F" keeps F. If either block were
    // read upside down, a letter of the first image row would show.
    const TestMask mask = MakeMask({"00", "F0", "0F"});
    const Surface565 s =
        Compose(MakeInput(1, 0, image.Source(), &mask.source), 4, 5, ComposeOutcome::Drawn);
    // yOff = 1: the frame covers rows 1..3 from the bottom, 1..3 from the top.
    EXPECT_EQ(Picture(s, kLetters), (Rows{"....", "....", ".C..", "..F.", "...."}));
}

TEST(ComposeView, CycleIsCutFromTheStripAndTheMaskIsNotShifted) {
    // 100 wide, 3 cycles: fw = 33; cycle 2 is columns 66..98, 99 never shows.
    std::vector<uint16_t> row(100);
    // Every pixel carries its own column number, so a cut that is off by a single column changes
    // all the values compared below.
    for (int x = 0; x < 100; ++x)
        row[x] = uint16_t(0x8000 + x);
    const TestImage image = MakeImage({row});
    // The mask is one frame wide: it serves every cycle from its column 0.
    const TestMask mask = MakeMask({std::string(33, 'F')});
    const Surface565 s =
        Compose(MakeInput(3, 2, image.Source(), &mask.source), 33, 1, ComposeOutcome::Drawn);
    // Cycle 2 starts at 2 * 33 = 66, so x = 0 must show 0x8000 + 66 and x = 32 must show 0x8000 +
    // 98.
    for (int x = 0; x < 33; ++x)
        EXPECT_EQ(s.PixelFromTop(x, 0), 0x8000 + 66 + x) << x;
}

TEST(ComposeView, StripWideMaskGivesEachCycleItsOwnColumns) {
    // A one-frame mask serves every cycle; a mask as wide as the strip has
    // each cycle's columns, on a byte boundary or not (sx odd).
    const TestImage four = MakeImage({{A, B, C, D}});
    const TestImage nine = MakeImage({{A, B, C, D, E, F, A, B, C}});
    const TestMask oneFrame = MakeMask({"F0"});
    const TestMask stripWide = MakeMask({"FF00"});
    // Three cycles of three columns: cycle 1 reads mask columns 3..5, "0F0", and keeps only E;
    // cycle 2 reads columns 6..8, "FF0", and keeps A and B. With two codes to a byte, column 3 is
    // the second half of byte 1.
    const TestMask nineWide = MakeMask({"FFF0F0FF0"});
    const struct {
        const TestImage* image;
        const TestMask* mask;
        int32_t cycles, cycle;
        Rows picture;
    } cases[] = {
        {&four, &oneFrame, 2, 0, {"A."}},  {&four, &oneFrame, 2, 1, {"C."}},
        {&four, &stripWide, 2, 0, {"AB"}}, {&four, &stripWide, 2, 1, {".."}},
        {&nine, &nineWide, 3, 1, {".E."}}, {&nine, &nineWide, 3, 2, {"AB."}},
    };
    for (const auto& c : cases) {
        // The surface is exactly one frame wide, so a dot can only come from the mask and not from
        // a margin.
        const int32_t fw = c.image->width / c.cycles;
        const Surface565 s =
            Compose(MakeInput(c.cycles, c.cycle, c.image->Source(), &c.mask->source), fw, 1,
                    ComposeOutcome::Drawn);
        EXPECT_EQ(Picture(s, kLetters), c.picture) << c.cycles << " " << c.cycle;
    }
}

TEST(ComposeView, SecondCycleOfAWideStripIsTransparentWhereItsMaskIs) {
    // red | blue, 40 columns each; the mask is opaque over red only.
    std::vector<uint16_t> row(80, 0xF800);
    // Column 40 is the first of cycle 1, as 80 / 2 = 40. Blue in either result would mean that a
    // cycle took the other's mask columns or pixels.
    std::fill(row.begin() + 40, row.end(), uint16_t{0x001F});
    const TestImage image = MakeImage({row, row});
    const TestMask mask = MakeMask(
        {std::string(40, 'F') + std::string(40, '0'), std::string(40, 'F') + std::string(40, '0')});
    const Surface565 cycle0 =
        Compose(MakeInput(2, 0, image.Source(), &mask.source), 40, 2, ComposeOutcome::Drawn);
    const Surface565 cycle1 =
        Compose(MakeInput(2, 1, image.Source(), &mask.source), 40, 2, ComposeOutcome::Drawn);
    EXPECT_EQ(cycle0.PixelFromTop(39, 1), 0xF800);
    // Comparing whole byte blocks also covers the row padding, and shows that a hidden frame
    // leaves the backdrop as it was.
    EXPECT_EQ(cycle1.bytes, Backdrop(40, 2).bytes);
}

TEST(ComposeView, MaskByteF7CopiesThenTintsWithColourZero) {
    const TestImage image = MakeImage({{A, 0x07E0}});
    // The high half of a mask byte belongs to the left pixel: F copies A, then 7 tints the second
    // pixel with colors[0].
    const TestMask mask = MakeMask({"F7"});
    ComposeInput input = MakeInput(1, 0, image.Source(), &mask.source);
    // Red sits in the low byte here, while in the 16-bit pixel it takes the top five bits, hence
    // 0xF800. The frame pixel is full green and none of that green remains: the tint brings its
    // own hue.
    input.colors[0] = 0x0000FF; // red
    const Surface565 s = Compose(input, 2, 1, ComposeOutcome::Drawn);
    EXPECT_EQ(s.PixelFromTop(0, 0), A);
    EXPECT_EQ(s.PixelFromTop(1, 0), 0xF800);
}

TEST(ComposeView, RulesApplyOverTheGrid) {
    // A 20 x 1 frame over the horizontal grid line of a 20 x 10 surface
    // (row 5 from the top = row 4 from the bottom): codes 0..15 then 4, 2, 7, 15.
    std::vector<uint16_t> pixels(20, 0xFFFF);
    const TestImage image = MakeImage({pixels});
    const TestMask mask = MakeMask({"0123456789ABCDEF4270"});
    ComposeInput input = MakeInput(1, 0, image.Source(), &mask.source);
    // With white tints and white frame pixels, codes 7 to 15 all come out white, which leaves a
    // single value to expect for them.
    for (uint32_t& c : input.colors)
        c = 0xFFFFFF;
    const Surface565 s = Compose(input, 20, 10, ComposeOutcome::Drawn);
    // The frame lands on (10 - 1) / 2 = 4 from the bottom, which is row 10 - 1 - 4 = 5 from the
    // top. Were the placement to change, the frame would miss the grid line and the table below
    // would mean nothing.
    ASSERT_EQ(PlaceFrame(20, 10, 20, 1).yOff, 4);
    // Both literals are worked out for a white frame pixel over the grid colour; another grid
    // colour or frame pixel calls for new ones.
    const uint16_t b = kGrid565, blend = 0xCE59, shadow = 0x4A69;
    const uint16_t expected[20] = {b,      b,      blend,  b,      shadow, b,      b,
                                   0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                   0xFFFF, 0xFFFF, shadow, blend,  0xFFFF, b};
    for (int x = 0; x < 19; ++x)
        EXPECT_EQ(s.PixelFromTop(x, 5), expected[x]) << x;
    // Column 19 has mask code 0, so the surface's own pixel shows through, and there it is plain
    // background.
    EXPECT_EQ(s.PixelFromTop(19, 5), kBackground565); // the line stops short of the edge
}

TEST(ComposeView, AllTransparentShowsTheBackdropAlone) {
    const TestImage image = MakeImage({{A, B, C, D, E, F}, {A, B, C, D, E, F}});
    // Uses the codes 0, 1, 3, 5 and 6, which leave the surface as it is, in both halves of a byte.
    const TestMask mask = MakeMask({"013560", "650310"});
    const Surface565 s =
        Compose(MakeInput(1, 0, image.Source(), &mask.source), 30, 20, ComposeOutcome::Drawn);
    EXPECT_EQ(s.bytes, Backdrop(30, 20).bytes);
}

TEST(ComposeView, EmptyFrameShowsTheBackdropOrTheMissingMask) {
    // The frame width is 2 / 3 = 0. Such a frame fits any window, and the outcome is Drawn
    // although only the backdrop appears.
    const TestImage image = MakeImage({{A, B}}); // narrower than its 3 cycles
    const TestMask mask = MakeMask({"FF"});
    const Surface565 s =
        Compose(MakeInput(3, 0, image.Source(), &mask.source), 12, 12, ComposeOutcome::Drawn);
    EXPECT_EQ(s.bytes, Backdrop(12, 12).bytes);
    // The mask is still asked for when the frame is empty, so a missing one is reported as usual.
    Compose(MakeInput(3, 0, image.Source(), nullptr), 12, 12, ComposeOutcome::NoMask);
}

TEST(ComposeView, PartialMaskCountsAsTransparentOutsideItself) {
    const TestImage image = MakeImage({{A, B, C}, {D, E, F}, {A, B, C}});
    const TestMask narrow = MakeMask({"FF", "FF", "FF"}); // one column short
    const TestMask low = MakeMask({"FFF"});               // two rows short
    TestMask cut = MakeMask({"FFF", "FFF", "FFF"});
    // Three 4-bit columns take 12 bits, padded to a 4-byte row. The fifth byte would cover two
    // columns of the middle row, yet that row is expected blank: a row counts only when all its
    // bytes are there.
    cut.source.size = 4 + 1; // the bottom row and one byte of the next
    const struct {
        const char* what;
        const MaskSource* mask;
        Rows picture;
    } cases[] = {
        {"narrower", &narrow.source, {"AB.", "DE.", "AB."}},
        {"lower", &low.source, {"...", "...", "ABC"}},
        {"fewer bytes", &cut.source, {"...", "...", "ABC"}},
    };
    for (const auto& c : cases) {
        const Surface565 s =
            Compose(MakeInput(1, 0, image.Source(), c.mask), 3, 3, ComposeOutcome::Drawn);
        EXPECT_EQ(Picture(s, kLetters), c.picture) << c.what;
    }
}

TEST(ComposeView, FrameThatCannotBeReadSafelyIsLeftOut) {
    const TestImage image = MakeImage({{A, B, C, D}, {A, B, C, D}});
    const TestMask mask = MakeMask({"FFFF", "FFFF"});
    // Four 16-bit pixels need 8 bytes a row, so a stride of 6 is too short and 8 just enough.
    const ImageSource good = image.Source();
    const struct {
        const char* what;
        int32_t cycles, cur;
        ImageSource source;
    } cases[] = {
        {"cycle past the end", 2, 2, good},
        {"negative cycle", 2, -1, good},
        {"huge cycle", 2, INT32_MAX, good},
        {"stride shorter than a row", 1, 0, {good.bits, 4, 2, 6}},
        {"negative stride", 1, 0, {good.bits, 4, 2, -8}},
        {"no pixels", 1, 0, {nullptr, 4, 2, 8}},
        {"negative width", 1, 0, {good.bits, -4, 2, 8}},
        {"negative height", 1, 0, {good.bits, 4, -2, 8}},
    };
    for (const auto& c : cases) {
        const Surface565 s = Compose(MakeInput(c.cycles, c.cur, c.source, &mask.source), 10, 10,
                                     ComposeOutcome::Drawn);
        EXPECT_EQ(s.bytes, Backdrop(10, 10).bytes) << c.what;
    }
}

TEST(ComposeView, HugeImageIsTooLargeForTheWindow) {
    const TestImage image = MakeImage({{A}});
    const TestMask mask = MakeMask({"F"});
    ImageSource huge = image.Source();
    // The block behind this source holds one pixel, so the size has to be judged from the fields
    // before any pixel is read.
    huge.height = INT32_MAX;
    Compose(MakeInput(1, 0, huge, &mask.source), 10, 10, ComposeOutcome::WindowTooSmall);
    huge = image.Source();
    huge.width = INT32_MAX;
    // Two cycles halve the width to 1073741823, still far beyond the 10 columns of the window.
    Compose(MakeInput(2, 0, huge, &mask.source), 10, 10, ComposeOutcome::WindowTooSmall);
}

TEST(ComposeView, SurfaceWhoseFieldsDisagreeIsNotTouched) {
    const TestImage image = MakeImage({{A}});
    const TestMask mask = MakeMask({"F"});
    Surface565 s;
    ASSERT_TRUE(s.Create(4, 4));
    // The bytes were allotted for 4 columns. Painting rows of 40 would run past them, so even the
    // backdrop must be withheld.
    s.width = 40;
    EXPECT_EQ(ComposeView(MakeInput(1, 0, image.Source(), &mask.source), s),
              ComposeOutcome::NothingDrawn);
    for (uint8_t b : s.bytes)
        ASSERT_EQ(b, 0);
}

TEST(ComposeView, OddImageStrideIsRead) {
    // Rows 7 bytes apart: pixels are not 2-byte aligned in every row.
    TestImage image = MakeImage({{A, B, C}, {D, E, F}}, 7);
    const TestMask mask = MakeMask({"FFF", "FFF"});
    const Surface565 s =
        Compose(MakeInput(1, 0, image.Source(), &mask.source), 3, 2, ComposeOutcome::Drawn);
    EXPECT_EQ(Picture(s, kLetters), (Rows{"ABC", "DEF"}));
}

TEST(ComposeView, StaysInsideBlocksWhateverTheSizesSay) {
    // Blocks hold exactly stride x height bytes (the mask its stated size);
    // widths, cycles and positions are anything. Run under the address
    // sanitizer this shows that no pixel outside a block is touched.
    std::mt19937 rng(99);
    // Both ends are included. The seed repeats a sequence only with the same standard library,
    // since the distribution's algorithm is left to the library.
    auto any = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    };
    for (int i = 0; i < 300; ++i) {
        const int32_t height = any(-2, 12), stride = any(-4, 70);
        // The signs are tested first because a negative stride turned into size_t would ask for an
        // enormous vector. An empty vector is passed on as a null pointer.
        std::vector<uint8_t> pixels(height > 0 && stride > 0 ? size_t(height) * stride : 0, 0x77);
        const ImageSource image{pixels.empty() ? nullptr : pixels.data(), any(-3, 40), height,
                                stride};
        std::vector<uint8_t> maskBytes(size_t(any(0, 64)), 0xF2);
        // A random depth would seldom be 4, so half of the rounds force it; otherwise few masks
        // would get as far as being read.
        const MaskSource mask{maskBytes.empty() ? nullptr : maskBytes.data(), maskBytes.size(),
                              any(-3, 50), any(-3, 14), uint16_t(any(0, 1) ? 4 : any(0, 32))};
        ComposeInput input = MakeInput(any(-1, 5), any(-2, 6), image, any(0, 5) ? &mask : nullptr);
        Surface565 s;
        ASSERT_TRUE(s.Create(any(0, 45), any(0, 15)));
        const ComposeOutcome outcome = ComposeView(input, s);
        // Whatever else is wrong with the input, NothingDrawn is kept for a cycle count of zero or
        // less.
        EXPECT_EQ(outcome == ComposeOutcome::NothingDrawn, input.cycles <= 0);
    }
}

} // namespace
