// The rule between art and codes, its inverse, and the edge bleed.
#include <gtest/gtest.h>

#include "import/layer_stack.h"
#include "import/mask_rule.h"
#include "import/strip_encoder.h"

namespace {

struct RuleCase {
    uint8_t rgba[4];
    uint8_t layerCode;
    uint8_t opaqueFrom;
    uint8_t code;
};

TEST(MaskRule, CodesFromAlphaAndLayers) {
    const RuleCase cases[] = {
        {{10, 20, 30, 0}, 0, 255, 0}, // transparent, whatever its colour
        {{0, 0, 0, 0}, 0, 255, 0},
        {{10, 20, 30, 255}, 0, 255, 15}, // opaque
        {{0, 0, 0, 255}, 0, 255, 15},    // opaque black is drawn, not a shadow
        {{10, 20, 30, 254}, 0, 255, 2},  // partial: blend
        {{10, 20, 30, 1}, 0, 255, 2},
        {{0, 0, 0, 128}, 0, 255, 4},     // partial black: shadow
        {{0, 0, 1, 128}, 0, 255, 2},     // all but black is a blend
        {{10, 20, 30, 200}, 0, 200, 15}, // --opaque-from 200
        {{10, 20, 30, 199}, 0, 200, 2},
        {{10, 20, 30, 0}, 9, 255, 9}, // a layer's code wins over alpha
        {{10, 20, 30, 255}, 4, 255, 4},
    };
    for (const RuleCase& c : cases) {
        MaskRule rule;
        rule.opaqueFrom = c.opaqueFrom;
        EXPECT_EQ(CodeOfPixel(c.rgba, c.layerCode, rule), c.code)
            << int{c.rgba[0]} << "," << int{c.rgba[1]} << "," << int{c.rgba[2]} << ","
            << int{c.rgba[3]};
    }
}

TEST(MaskRule, LayerNamesGiveShadowAndTintCodes) {
    EXPECT_EQ(CodeOfLayerName("shadow"), 4);
    EXPECT_EQ(CodeOfLayerName(" Shadow "), 4);
    EXPECT_EQ(CodeOfLayerName("tint0"), 7);
    EXPECT_EQ(CodeOfLayerName("TINT7"), 14);
    EXPECT_EQ(CodeOfLayerName("tint8"), 0);
    EXPECT_EQ(CodeOfLayerName("tint"), 0);
    EXPECT_EQ(CodeOfLayerName("shadows"), 0);
    EXPECT_EQ(CodeOfLayerName("Layer 1"), 0);
}

// Exporting a pixel and importing it gives its code back, for every code
// and image pixels that include pure black (a blend of black must not come
// back as a shadow) and white.
TEST(MaskRule, AnExportImportedAgainKeepsEveryCode) {
    const uint16_t pixels[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0020, 0x528A};
    for (uint8_t code = 0; code < 16; ++code)
        for (const uint16_t pixel : pixels) {
            uint8_t rgba[4];
            ExportPixel(code, pixel, rgba);
            const bool transparent = code == 0 || code == 1 || code == 3 || code == 5 || code == 6;
            // Tints come back through their layer beside the picture.
            const uint8_t layer = IsTintCode(code) ? code : 0;
            EXPECT_EQ(CodeOfPixel(rgba, layer, MaskRule()), transparent ? 0 : code)
                << "code " << int{code} << " pixel " << pixel;
        }
}

TEST(MaskRule, ExportedPixelsKeepTheImage) {
    uint8_t rgba[4];
    ExportPixel(15, 0xF800, rgba);
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}),
              (std::vector<int>{255, 0, 0, 255}));
    ExportPixel(2, 0x001F, rgba);
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}),
              (std::vector<int>{0, 0, 255, 128}));
    ExportPixel(2, 0x0000, rgba); // black blend: lifted by the least green step
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}),
              (std::vector<int>{0, 4, 0, 128}));
    ExportPixel(4, 0xFFFF, rgba); // shadow: black at half, whatever the image
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}),
              (std::vector<int>{0, 0, 0, 128}));
    ExportPixel(9, 0xF81F | (31 << 5), rgba); // tint: grey from green (31 of 63 -> 125)
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}),
              (std::vector<int>{125, 125, 125, 255}));
}

// A strip of two 3 x 2 frames: each hidden pixel takes its frame's shown
// neighbours, never the other frame's.
TEST(EdgeBleed, FillsHiddenPixelsFromTheirFrameOnly) {
    ViewMembers strip;
    strip.width = 6;
    strip.height = 2;
    strip.codes = {15, 0, 0, 0, 0, 15, 0, 0, 4, 0, 0, 2};
    strip.rgb.assign(6 * 2 * 3, 7);
    auto set = [&](int x, int y, uint8_t v) {
        for (int i = 0; i < 3; ++i)
            strip.rgb[(y * 6 + x) * 3 + i] = v;
    };
    set(0, 0, 200);
    set(5, 0, 40);
    set(5, 1, 60);
    BleedEdges(strip, 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(strip.rgb[(y * 6 + x) * 3], 200) << x << "," << y;
    EXPECT_EQ(strip.rgb[(0 * 6 + 4) * 3], 40); // next to 40 only
    EXPECT_EQ(strip.rgb[(1 * 6 + 4) * 3], 60); // next to 60 only
    EXPECT_EQ(strip.rgb[(0 * 6 + 3) * 3], 40); // ring 2 takes ring 1's
    EXPECT_EQ(strip.rgb[(1 * 6 + 3) * 3], 60);
    EXPECT_EQ(strip.rgb[(0 * 6 + 5) * 3], 40); // shown pixels untouched
}

} // namespace
