// export: animations and sheets decoded with the formats' own libraries and
// held against render's picture of the same frame.
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "decoders.h"

namespace cli_test {
namespace {

using Json = nlohmann::json;

// Exports a packed sprite of eight views and two cycles as GIF, WebP and sheet, decodes the files
// and compares each frame with what the render command draws for the same view and cycle. SetUp
// packs the container that most tests use. Rendered supplies the expected picture, Crop cuts the
// matching part out of a larger one, and SamePicture compares the two. Options that change the
// look have to be given to both commands, or the pictures differ for that reason alone.
constexpr int kFrameW = 8, kFrameH = 6, kCycles = 2;

class ExportTest : public CliTest {
protected:
    void SetUp() override {
        WriteAll(EightViewSprite("walk", kFrameW * kCycles, kFrameH));
        ASSERT_EQ(
            Run({"pack", "walk_00.JPG", "--views", "8", "--cycles", "2", "-o", "walk.tyx"}).status,
            0);
    }

    Bytes Read(const std::string& name) const { return fixtures::ReadFileBytes(Work(name)); }

    // render's PNG of one frame, as RGBA.
    RgbaFrame Rendered(int view, int cycle, const std::vector<std::string>& extra = {}) {
        // Renders to a fixed file name and removes it after decoding, so that no later call can
        // read an old picture and the work folder keeps its entries.
        std::vector<std::string> args = {
            "render", "walk.tyx",           "-o",      "r.png",
            "--view", std::to_string(view), "--cycle", std::to_string(cycle)};
        args.insert(args.end(), extra.begin(), extra.end());
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        RgbaFrame frame = DecodePng(Read("r.png")).frame;
        std::filesystem::remove(Work("r.png"));
        return frame;
    }
};

// Pixels with alpha 0 compare equal whatever their colour.
bool SamePicture(const RgbaFrame& a, const RgbaFrame& b) {
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint32_t p = a.Rgba(x, y), q = b.Rgba(x, y);
            // The low byte is alpha. A difference counts as soon as one of the two pixels is
            // visible; 0xFF804000 and 0x00000000 are equal here, since neither can be seen.
            if (p != q && ((p & 0xFF) != 0 || (q & 0xFF) != 0))
                return false;
        }
    return true;
}

RgbaFrame Crop(const RgbaFrame& in, const Json& rect) {
    RgbaFrame out;
    out.Create(rect["w"], rect["h"]);
    // Copies four bytes a pixel and does not check bounds: the rectangle must lie inside the
    // source picture.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            std::memcpy(out.Pixel(x, y),
                        in.Pixel(rect["x"].get<int>() + x, rect["y"].get<int>() + y), 4);
    return out;
}

TEST_F(ExportTest, GifAndWebpHoldTheViewsCyclesAtTheRate) {
    const std::vector<std::string> look = {"--color", "0=#FF8040", "--color", "3=#2040C0"};
    std::vector<std::string> args = {"export", "walk.tyx", "--view",   "5",      "--fps",
                                     "5",      "--gif",    "walk.gif", "--webp", "walk.webp"};
    args.insert(args.end(), look.begin(), look.end());
    ToolRun run = Run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "walk.gif\nwalk.webp\n");

    const DecodedWebp webp = DecodeWebp(Read("walk.webp"));
    ASSERT_EQ(webp.frames.size(), 2u);
    EXPECT_EQ(webp.loopCount, 0);
    // Each timestamp marks the end of its frame. At 5 frames a second a frame lasts 200 ms, so the
    // two end at 200 and 400; the GIF counts the same time as 20 hundredths of a second.
    EXPECT_EQ(webp.timestampsMs, (std::vector<int>{200, 400}));
    const DecodedGif gif = DecodeGif(Read("walk.gif"));
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.loopCount, 0);
    for (int c = 0; c < kCycles; ++c) {
        const RgbaFrame expected = Rendered(5, c, look);
        EXPECT_TRUE(SamePicture(webp.frames[c], expected)) << c;      // lossless
        EXPECT_TRUE(SamePicture(gif.frames[c].frame, expected)) << c; // few colours: exact
        EXPECT_EQ(gif.frames[c].delayCs, 20);
    }
}

TEST_F(ExportTest, TransparentBackgroundZoomAndAllViews) {
    ASSERT_EQ(Run({"export", "walk.tyx", "--background", "none", "--zoom", "3", "--webp", "t.webp"})
                  .status,
              0);
    const DecodedWebp webp = DecodeWebp(Read("t.webp"));
    ASSERT_EQ(webp.frames.size(), 2u);
    const RgbaFrame& f = webp.frames[0];
    ASSERT_EQ(f.width, kFrameW * 3);
    ASSERT_EQ(f.height, kFrameH * 3);
    // View 0's mask: code i % 16 in pixel order (row 0 of the strip holds
    // codes 0 .. 15, the frame its first 8): code 0 is left out, 15 opaque.
    EXPECT_EQ(f.Rgba(0, 0) & 0xFF, 0u); // code 0, zoomed over 3 x 3
    // The far corner of the 3 x 3 block that the first pixel grows into, so the whole block has to
    // be transparent and not just its first pixel.
    EXPECT_EQ(f.Rgba(2, 2) & 0xFF, 0u);
    // Column 22 is the middle of the block of source column 7 (22 / 3 = 7), and row 1 still
    // belongs to source row 0.
    EXPECT_EQ(webp.frames[0].Rgba(3 * 7 + 1, 1) & 0xFF, 255u); // code 7: a tint, opaque

    ASSERT_EQ(Run({"export", "walk.tyx", "--all-views", "--gif", "all.gif"}).status, 0);
    const DecodedGif all = DecodeGif(Read("all.gif"));
    ASSERT_EQ(all.frames.size(), 2u);
    EXPECT_EQ(all.frames[1].frame.width, kFrameW);
    EXPECT_EQ(all.frames[1].frame.height, kFrameH * 8);
    const RgbaFrame view6 = Rendered(6, 1);
    // All views are stacked from view 0 down, each 6 rows high, so view 6 starts at row 36 of 48.
    // The rectangle has the same keys as those in the sheet's JSON, which lets Crop serve both.
    Json rect = {{"x", 0}, {"y", 6 * kFrameH}, {"w", kFrameW}, {"h", kFrameH}};
    EXPECT_TRUE(SamePicture(Crop(all.frames[1].frame, rect), view6));
}

TEST_F(ExportTest, SheetRectanglesCutTheSheetIntoTheSingleFrames) {
    for (const char* layout : {"grid", "packed"}) {
        ToolRun run =
            Run({"export", "walk.tyx", "--sheet", "sheet.png", "--json", "sheet.json", "--zoom",
                 "2", "--fps", "8", "--layout", layout, "--color", "1=#10E060"});
        ASSERT_EQ(run.status, 0) << run.err;
        const RgbaFrame sheet = DecodePng(Read("sheet.png")).frame;
        const Bytes text = Read("sheet.json");
        const Json doc = Json::parse(text.begin(), text.end());
        EXPECT_EQ(doc["meta"]["image"], "sheet.png");
        EXPECT_EQ(doc["meta"]["size"]["w"], sheet.width);
        EXPECT_EQ(doc["meta"]["size"]["h"], sheet.height);
        EXPECT_EQ(doc["meta"]["scale"], "2");
        // One entry for each view and cycle: 8 x 2.
        ASSERT_EQ(doc["frames"].size(), 16u);
        for (int v = 0; v < 8; ++v)
            for (int c = 0; c < kCycles; ++c) {
                const std::string name = "walk_v" + std::to_string(v) + "_c" + std::to_string(c);
                const Json& frame = doc["frames"][name];
                EXPECT_EQ(frame["view"], v);
                EXPECT_EQ(frame["cycle"], c);
                // 1000 ms divided by the 8 frames a second asked for.
                EXPECT_EQ(frame["duration"], 125);
                // Only the grid has fixed places: cycles side by side, views below each other. At
                // zoom 2, view 3 and cycle 1 start at x = 16 and y = 36. For the packed layout the
                // rectangles may lie anywhere, as long as they cut out the right picture.
                if (std::string(layout) == "grid") {
                    EXPECT_EQ(frame["frame"]["x"], c * kFrameW * 2);
                    EXPECT_EQ(frame["frame"]["y"], v * kFrameH * 2);
                }
                const RgbaFrame single = Rendered(v, c, {"--zoom", "2", "--color", "1=#10E060"});
                EXPECT_TRUE(SamePicture(Crop(sheet, frame["frame"]), single)) << layout << name;
            }
    }
}

TEST_F(ExportTest, FailuresNameTheFileAndLeaveNothing) {
    const std::vector<std::string> before = WorkEntries();
    ToolRun missing = Run({"export", "walk.tyx", "--gif", "no/such/walk.gif"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "cannot create no/such/walk.gif: " + NoSuchFolder() + "\n");
    ToolRun view = Run({"export", "walk.tyx", "--view", "7", "--gif", "w.gif"});
    EXPECT_EQ(view.status, 0) << view.err;
    // Removes the good export before the failing run reuses its name; otherwise the last
    // comparison would find w.gif without showing which run left it.
    std::filesystem::remove(Work("w.gif"));
    ToolRun junk = Run({"export", "walk_00.JPG", "--gif", "w.gif"});
    EXPECT_EQ(junk.status, 1);
    EXPECT_EQ(junk.err, "walk_00.JPG: not a TYX container (not a zlib stream)\n");
    EXPECT_EQ(WorkEntries(), before);
}

TEST_F(ExportTest, ASheetTooLargeForItsZoomSaysWhichZoomFits) {
    // With no codes given, no mask file is written, so the pack below needs --no-mask.
    WriteAll(OneViewSprite("wide", 1024, 512, {}));
    ASSERT_EQ(Run({"pack", "wide.jpg", "--no-mask"}).status, 0);
    // 1024 x 512 x 31^2 pixels fit in 2^29 - 1; x 32^2 is one too many.
    ToolRun run = Run({"export", "wide.TYX", "--sheet", "s.png", "--zoom", "64"});
    EXPECT_EQ(run.status, 1);
    // Zoom 31 gives 524288 x 961 = 503840768 pixels, which fits; zoom 32 gives 536870912, one
    // above the limit.
    EXPECT_EQ(run.err, "wide.TYX: the sheet is too large: at zoom 64 it would be 65536x32768 "
                       "pixels, more than the 536870911 a picture may have; the largest zoom "
                       "that fits is 31\n");
    EXPECT_FALSE(std::filesystem::exists(Work("s.png")));
}

TEST_F(ExportTest, DepfileNamesEveryOutputAndTheContainer) {
    ToolRun run = Run({"export", "walk.tyx", "--gif", "a.gif", "--sheet", "a.png", "--json",
                       "a.json", "--depfile", "a.d"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Bytes d = Read("a.d");
    // The three outputs share one rule, in the order of the command line. The depfile does not
    // list itself.
    EXPECT_EQ(std::string(d.begin(), d.end()), "a.gif a.png a.json: \\\n  walk.tyx\n");
}

} // namespace
} // namespace cli_test
