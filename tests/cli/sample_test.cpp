// The bundled sample sprite: eight views of several cycles, every mask rule.
#include <set>

#include "cli_fixture.h"

namespace cli_test {
namespace {

class SampleTest : public CliTest {};

TEST_F(SampleTest, HasEightViewsOfFourCyclesAndEveryMaskRule) {
    ToolRun info = Run({"info", TYX_SAMPLE_SPRITE, "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("\"views\": 8,"), std::string::npos);
    EXPECT_NE(info.out.find("\"cycles\": 4,"), std::string::npos);
    EXPECT_NE(info.out.find("\"mask\": true,"), std::string::npos);
    // Members count from 0, so index 15 as the mask of view 7 fits an image and a mask for each of
    // eight views. The search text spans several lines and so depends on the key order and
    // indentation of the JSON.
    EXPECT_NE(info.out.find("\"index\": 15,\n      \"view\": 7,\n      \"kind\": \"mask\""),
              std::string::npos);

    ASSERT_EQ(Run({"extract", TYX_SAMPLE_SPRITE, "-d", "members"}).status, 0);
    std::set<uint8_t> all;
    for (int view = 0; view < 8; ++view) {
        int width = 0, height = 0;
        const auto codes = ReadMaskCodes(Work("members/sample_0" + std::to_string(view) + ".BMP"),
                                         &width, &height);
        EXPECT_EQ(width % 4, 0);
        const std::set<uint8_t> used(codes.begin(), codes.end());
        // These four codes must occur in every single view, whereas the tint codes are only
        // collected here and checked over the whole sprite after the loop.
        for (uint8_t code : {0, 2, 4, 15})
            EXPECT_TRUE(used.count(code)) << "view " << view << " code " << int(code);
        all.insert(used.begin(), used.end());
    }
    for (uint8_t code = 7; code <= 14; ++code)
        EXPECT_TRUE(all.count(code)) << "tint code " << int(code);
}

// Cycle 3 is the last of the four. No --size is given, so the picture takes the frame size, which
// must be 48 x 64 for each view.
TEST_F(SampleTest, RendersEveryViewAtItsFrameSize) {
    for (int view = 0; view < 8; ++view) {
        const std::string out = "view" + std::to_string(view) + ".bmp";
        ToolRun render = Run({"render", TYX_SAMPLE_SPRITE, "-o", out, "--view",
                              std::to_string(view), "--cycle", "3", "--color", "1=#3060C0"});
        ASSERT_EQ(render.status, 0) << render.err;
        const Picture565 picture = ReadBmp565(Work(out));
        EXPECT_EQ(picture.width, 48);
        EXPECT_EQ(picture.height, 64);
    }
}

} // namespace
} // namespace cli_test
