// export's sheet options as an engine would use the files: every frame cut
// back out of the sheets by the frame data, held against render's picture.
#include <cstring>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "walk_export_fixture.h"

namespace cli_test {
namespace {

using Json = nlohmann::json;

// The whole frame back from the sheet: its rectangle put where
// spriteSourceSize says, in a transparent frame of sourceSize.
RgbaFrame CutOut(const RgbaFrame& sheet, const Json& entry) {
    // "frame" says where the pixels lie in the sheet, "spriteSourceSize" where they belong in the
    // untrimmed picture. With x 3 and y 2 there and a sourceSize of 10 x 8, the rectangle's first
    // pixel lands on (3, 2) of a 10 x 8 frame.
    const Json& rect = entry["frame"];
    const Json& at = entry["spriteSourceSize"];
    RgbaFrame out;
    out.Create(entry["sourceSize"]["w"], entry["sourceSize"]["h"]);
    // Just the rectangle is copied, four bytes to a pixel, so padding and extruded edges around it
    // do not reach the result.
    for (int y = 0; y < rect["h"].get<int>(); ++y)
        for (int x = 0; x < rect["w"].get<int>(); ++x)
            std::memcpy(out.Pixel(at["x"].get<int>() + x, at["y"].get<int>() + y),
                        sheet.Pixel(rect["x"].get<int>() + x, rect["y"].get<int>() + y), 4);
    return out;
}

// What CutAll gathers. data[i] and pictures[i] belong to the i-th file named, while frames merges
// the entries of all the files, so a key has to be unique across the sheets.
struct Sheets {
    std::map<int, RgbaFrame> frames; // by frame key, cut back out
    std::vector<Json> data;
    std::vector<RgbaFrame> pictures;
};

class SheetExportTest : public WalkExportTest {
protected:
    // Text that is not JSON makes parse throw, which fails the test.
    Json ReadJson(const std::string& name) const {
        const Bytes text = Read(name);
        return Json::parse(text.begin(), text.end());
    }

    // Every frame of the data files named, cut out of its own sheet.
    Sheets CutAll(const std::vector<std::string>& jsonFiles) {
        Sheets s;
        for (const std::string& name : jsonFiles) {
            s.data.push_back(ReadJson(name));
            // This reference points into s.data and may dangle after the next push_back, so it is
            // taken anew in each round.
            const Json& doc = s.data.back();
            // The picture is found through the data's own meta.image, so a wrong name there fails
            // the test too.
            s.pictures.push_back(DecodePng(Read(doc["meta"]["image"])).frame);
            for (const auto& [key, entry] : doc["frames"].items()) {
                // Keys are decimal strings. One met twice, in this sheet or an earlier one, is
                // reported, and the later cut then replaces the earlier.
                EXPECT_FALSE(s.frames.count(std::stoi(key))) << key << " twice";
                s.frames[std::stoi(key)] = CutOut(s.pictures.back(), entry);
            }
        }
        return s;
    }
};

// Exports the sprite packed with all the sheet options and again without them, and expects the
// same frames from both once they are cut out.
TEST_F(SheetExportTest, TrimPaddingExtrudePotAndMaxSizeRoundTripToRender) {
    for (const char* background : {"grid", "none"}) {
        SCOPED_TRACE(background);
        const std::vector<std::string> packed = {
            "export",     "walk.tyx",     "--sheet", "sheet.png", "--json",
            "sheet.json", "--zoom",       "16",      "--trim",    "--padding",
            "2",          "--extrude",    "1",       "--pot",     "--max-size",
            "512",        "--background", background};
        ToolRun run = Run(packed);
        ASSERT_EQ(run.status, 0) << run.err;
        // 130 x 98 with their edges: two views a row... five rows fill 512.
        EXPECT_EQ(run.out, "sheet-0.png\nsheet-0.json\nsheet-1.png\nsheet-1.json\n");
        const Sheets s = CutAll({"sheet-0.json", "sheet-1.json"});
        // The braces make a JSON array of one string: each sheet lists the other one, not itself.
        EXPECT_EQ(s.data[0]["meta"]["related_multi_packs"], Json{"sheet-1.json"});
        EXPECT_EQ(s.data[1]["meta"]["related_multi_packs"], Json{"sheet-0.json"});
        for (const RgbaFrame& p : s.pictures) {
            EXPECT_LE(p.width, 512);
            EXPECT_LE(p.height, 512);
            // Clearing the lowest set bit leaves 0 for a power of two: 512 & 511 is 0, while 384 &
            // 383 is 256.
            EXPECT_EQ(p.width & (p.width - 1), 0);
            EXPECT_EQ(p.height & (p.height - 1), 0);
        }
        // Eight views of two cycles. The check stops the test here because at() below would throw
        // for a missing key.
        ASSERT_EQ(s.frames.size(), 16u);
        // Zoom and background match the packed run, so a difference between the frames can come
        // only from the other sheet options.
        ToolRun whole = Run({"export", "walk.tyx", "--sheet", "whole.png", "--json", "whole.json",
                             "--zoom", "16", "--background", background});
        ASSERT_EQ(whole.status, 0) << whole.err;
        const Sheets reference = CutAll({"whole.json"});
        for (int v = 0; v < 8; ++v)
            for (int c = 0; c < kCycles; ++c) {
                // Frames are numbered view by view: with two cycles, view 3 and cycle 1 give key
                // 7.
                const int key = v * kCycles + c;
                EXPECT_TRUE(SamePicture(s.frames.at(key), reference.frames.at(key))) << key;
                // Rendered is passed no background here, so only the grid run is held against it.
                // The std::string makes this compare text and not pointers.
                if (std::string(background) == "grid") {
                    EXPECT_TRUE(SamePicture(s.frames.at(key), Rendered(v, c, {"--zoom", "16"})))
                        << key;
                }
            }
    }
}

TEST_F(SheetExportTest, TrimmedFramesSayWhereTheyLayAndEdgesAreExtruded) {
    // A frame shown only in its middle: mask code 15 in a box, 0 around it.
    const int w = 10, h = 8;
    std::vector<uint8_t> codes(static_cast<size_t>(w) * kCycles * h, 0);
    // The cycles lie side by side in each row: with w 10 and two cycles, y 2, c 1, x 3 is index 40
    // + 10 + 3 = 53. The box's left column gets code 4, unlike the 15 beside it, so its two side
    // edges are not alike.
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 8; ++x)
            for (int c = 0; c < kCycles; ++c)
                codes[static_cast<size_t>(y) * w * kCycles + c * w + x] = (x == 3) ? 4 : 15;
    WriteAll(OneViewSprite("box", w * kCycles, h, codes));
    // The 2 has to equal kCycles, by which the rows of codes were laid out.
    ASSERT_EQ(Run({"pack", "box.jpg", "--cycles", "2", "-o", "box.tyx"}).status, 0);
    ToolRun run = Run({"export", "box.tyx", "--sheet", "b.png", "--json", "b.json", "--trim",
                       "--extrude", "2", "--background", "none"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json doc = ReadJson("b.json");
    const RgbaFrame sheet = DecodePng(Read("b.png")).frame;
    EXPECT_EQ(doc["meta"]["format"], "RGBA8888");
    for (const auto& [key, entry] : doc["frames"].items()) {
        EXPECT_EQ(entry["trimmed"], true) << key;
        // The box covers x 3 to 7 and y 2 to 5, hence 5 x 4 at (3, 2), the same in each cycle.
        EXPECT_EQ(entry["spriteSourceSize"], (Json{{"x", 3}, {"y", 2}, {"w", 5}, {"h", 4}}));
        EXPECT_EQ(entry["sourceSize"], (Json{{"w", w}, {"h", h}}));
        const Json& r = entry["frame"];
        const int x = r["x"], y = r["y"];
        // Both extruded pixels on a side must repeat the edge pixel of their row. The rectangle is
        // 5 wide, so its last column is x + 4 and the copies are at x + 5 and x + 6; y + 3 is its
        // last row.
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(sheet.Rgba(x - i, y), sheet.Rgba(x, y)) << "left edge";
            EXPECT_EQ(sheet.Rgba(x + 4 + i, y + 3), sheet.Rgba(x + 4, y + 3)) << "right edge";
        }
    }
    // Without "--background none" the sheet is opaque, and both the data and the PNG itself must
    // say so: three channels, no alpha.
    ToolRun opaque = Run({"export", "box.tyx", "--sheet", "o.png", "--json", "o.json"});
    ASSERT_EQ(opaque.status, 0) << opaque.err;
    EXPECT_EQ(ReadJson("o.json")["meta"]["format"], "RGB888");
    EXPECT_EQ(DecodePng(Read("o.png")).channels, 3);
}

TEST_F(SheetExportTest, ScaleVariantsAndPalettePng) {
    ToolRun run = Run({"export", "walk.tyx", "--sheet", "s.png", "--json", "s.json", "--scale", "2",
                       "--colors", "256"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The base size comes first, then the variant, whose "@2x" goes before the extension; each
    // picture is listed ahead of its data.
    EXPECT_EQ(run.out, "s.png\ns.json\ns@2x.png\ns@2x.json\n");
    const Json base = ReadJson("s.json");
    const Json twice = ReadJson("s@2x.json");
    EXPECT_EQ(base["meta"]["scale"], "1");
    EXPECT_EQ(twice["meta"]["scale"], "2");
    EXPECT_EQ(twice["meta"]["image"], "s@2x.png");
    EXPECT_EQ(twice["meta"]["format"], "INDEXED8");
    const DecodedPng picture = DecodePng(Read("s@2x.png"));
    EXPECT_TRUE(picture.palette);
    EXPECT_EQ(picture.frame.width, 2 * base["meta"]["size"]["w"].get<int>());
    // Positions must scale along with the picture, so a frame at x 10 in the base sheet has to be
    // at x 20 here.
    EXPECT_EQ(twice["frames"]["3"]["frame"]["x"], 2 * base["frames"]["3"]["frame"]["x"].get<int>());
    // A scale of 1 and a palette of 300 colours are usage errors, hence status 2.
    EXPECT_EQ(Run({"export", "walk.tyx", "--sheet", "s.png", "--scale", "1"}).status, 2);
    EXPECT_EQ(Run({"export", "walk.tyx", "--sheet", "s.png", "--colors", "300"}).status, 2);
}

// The command line is well formed and fails only on the size of the frames, so the status is 1 and
// not 2. The message must name the option with its value, and no file may be left behind.
TEST_F(SheetExportTest, FramesTooLargeForMaxSizeAreRefused) {
    const std::vector<std::string> before = WorkEntries();
    ToolRun run =
        Run({"export", "walk.tyx", "--sheet", "t.png", "--zoom", "4", "--max-size", "20"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--max-size 20"), std::string::npos) << run.err;
    EXPECT_EQ(WorkEntries(), before);
}

// The three formats keep time differently: the sheet data and APNG hold a length for each frame,
// WebP the moment each frame ends. The running sum in end turns the first kind into the second.
TEST_F(SheetExportTest, DurationsAgreeAcrossSheetWebpAndApng) {
    ToolRun run = Run({"export", "walk.tyx", "--fps", "12", "--json", "d.json", "--sheet", "d.png",
                       "--webp", "d.webp", "--apng", "d.apng.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json doc = ReadJson("d.json");
    const DecodedWebp webp = DecodeWebp(Read("d.webp"));
    const DecodedApng apng = DecodeApng(Read("d.apng.png"));
    // The loop indexes the decoded frames by cycle, so their number is settled first.
    ASSERT_EQ(apng.frames.size(), static_cast<size_t>(kCycles));
    int end = 0;
    for (int c = 0; c < kCycles; ++c) {
        const int sheetMs = doc["frames"][std::to_string(c)]["duration"];
        end += sheetMs;
        EXPECT_EQ(webp.timestampsMs[c], end) << c;
        EXPECT_EQ(apng.delaysMs[c], sheetMs) << c;
        EXPECT_TRUE(SamePicture(apng.frames[c], Rendered(0, c))) << c;
    }
    // At 12 frames a second a frame lasts 83.33 ms. The ends, 83.33 and 166.67, round to 83 and
    // 167, which makes the lengths 83 and 84; rounding each length by itself would give 83 twice
    // and drift.
    EXPECT_EQ(doc["frames"]["0"]["duration"], 83);
    EXPECT_EQ(doc["frames"]["1"]["duration"], 84);
}

} // namespace
} // namespace cli_test
