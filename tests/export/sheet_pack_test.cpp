// Sheets the way engines' packers make them: room around frames, sizes,
// several sheets, trimmed frames and the frame data engines read.
#include <gtest/gtest.h>

#include <cstring>

#include <nlohmann/json.hpp>

#include "export/frame_trim.h"
#include "export/sheet_json.h"
#include "export/sheet_pack.h"
#include "export_fixtures.h"

namespace {

using Json = nlohmann::json;

// Views are the outer loop, so frame v * cycles + c is cycle c of view v; SheetCell::index refers
// to positions in this list.
std::vector<SheetFrame> Frames(int views, int cycles, int32_t w, int32_t h) {
    std::vector<SheetFrame> frames;
    for (int v = 0; v < views; ++v)
        for (int c = 0; c < cycles; ++c)
            frames.push_back({v, c, w, h});
    return frames;
}

// Two cells collide only if they are closer than room on both axes; the strict comparisons let a
// gap of exactly room pass, so with room 6 a gap of 6 is apart and 5 is not.
bool Overlap(const SheetCell& a, const SheetCell& b, int32_t room) {
    return a.x < b.x + b.w + room && b.x < a.x + a.w + room && a.y < b.y + b.h + room &&
           b.y < a.y + a.h + room;
}

TEST(PlanSheetPages, PaddingAndExtrusionKeepFramesApartInsidePowerOfTwoSheets) {
    SheetPacking packing;
    packing.padding = 3;
    packing.extrude = 2;
    packing.powerOfTwo = true;
    for (SheetLayout layout : {SheetLayout::Grid, SheetLayout::Packed}) {
        std::vector<SheetPlan> pages;
        ASSERT_TRUE(PlanSheetPages(Frames(3, 5, 10, 7), layout, packing, pages).ok());
        ASSERT_EQ(pages.size(), 1u);
        const SheetPlan& p = pages[0];
        // Clearing the lowest set bit of a positive size leaves 0 only when there was a single
        // one, as in 64 & 63.
        EXPECT_EQ(p.width & (p.width - 1), 0) << p.width;
        EXPECT_EQ(p.height & (p.height - 1), 0) << p.height;
        ASSERT_EQ(p.cells.size(), 15u);
        for (size_t i = 0; i < p.cells.size(); ++i) {
            const SheetCell& a = p.cells[i];
            EXPECT_EQ(a.index, static_cast<int32_t>(i));
            // A cell's position is that of the frame's own pixels; the 2 extruded pixels lie
            // outside it and must still fit on the sheet.
            EXPECT_GE(a.x, 2);
            EXPECT_GE(a.y, 2);
            EXPECT_LE(a.x + a.w + 2, p.width);
            EXPECT_LE(a.y + a.h + 2, p.height);
            for (size_t j = 0; j < i; ++j) // edges 2 + padding 3 + edges 2 apart
                EXPECT_FALSE(Overlap(a, p.cells[j], 2 + 3 + 2 - 1)) << i << " " << j;
        }
    }
    std::vector<SheetPlan> grid;
    ASSERT_TRUE(PlanSheetPages(Frames(2, 3, 10, 7), SheetLayout::Grid, packing, grid).ok());
    // A slot is 10 + 2 * 2 = 14 wide and 7 + 2 * 2 = 11 high, so cell 4 lands at 19, 16.
    EXPECT_EQ(grid[0].cells[4].x, 2 + 14 + 3); // view 1, cycle 1: one slot and padding in
    EXPECT_EQ(grid[0].cells[4].y, 2 + 11 + 3);
}

TEST(PlanSheetPages, FramesBeyondTheLargestSizeGoOnFurtherSheets) {
    SheetPacking packing;
    packing.padding = 2;
    packing.maxSize = 100; // with powerOfTwo: 64
    packing.powerOfTwo = true;
    std::vector<SheetPlan> pages;
    ASSERT_TRUE(PlanSheetPages(Frames(4, 3, 20, 20), SheetLayout::Grid, packing, pages).ok());
    // Rows of three 20-wide frames (64 wide), three rows a sheet (64 high).
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].cells.size(), 9u);
    EXPECT_EQ(pages[1].cells.size(), 3u);
    // The index keeps counting through the whole frame list, while positions start again at the
    // top of each sheet.
    EXPECT_EQ(pages[1].cells[0].index, 9);
    EXPECT_EQ(pages[1].cells[0].y, 0);
    EXPECT_EQ(pages[0].width, 64);
    EXPECT_EQ(pages[0].height, 64);
    EXPECT_EQ(pages[1].width, 64);
    EXPECT_EQ(pages[1].height, 32); // one 20-high row
    // A view wider than the limit goes on in a row below.
    packing.powerOfTwo = false;
    // Three frames take 3 * 30 + 2 * 2 = 94 columns and a fourth would need 126, over the limit of
    // 100, so frame 3 opens a row at 10 + 2 = 12.
    ASSERT_TRUE(PlanSheetPages(Frames(1, 6, 30, 10), SheetLayout::Grid, packing, pages).ok());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].cells[3].x, 0);
    EXPECT_EQ(pages[0].cells[3].y, 12);
    EXPECT_EQ(pages[0].width, 94);
    EXPECT_EQ(pages[0].height, 22);
}

TEST(PlanSheetPages, RefusesWhatCannotBePacked) {
    // The frames are 20 wide: one extruded pixel on each side makes 22, over 21, and with powers
    // of two a limit of 31 allows just 16.
    const struct {
        const char* what;
        int32_t padding, extrude, maxSize;
        bool pot;
    } cases[] = {
        {"frame wider than the limit", 0, 0, 19, false},  {"edges make it wider", 0, 1, 21, false},
        {"power of two below the limit", 0, 0, 31, true}, {"negative padding", -1, 0, 0, false},
        {"negative extrusion", 0, -1, 0, false},
    };
    for (const auto& c : cases) {
        SheetPacking packing{c.padding, c.extrude, c.pot, c.maxSize};
        std::vector<SheetPlan> pages;
        EXPECT_EQ(PlanSheetPages(Frames(1, 2, 20, 4), SheetLayout::Packed, packing, pages).status,
                  ExportStatus::InvalidArgument)
            << c.what;
        EXPECT_TRUE(pages.empty());
    }
}

TEST(ComposeSheetPage, ExtrusionRepeatsEachEdgePixelOutwards) {
    SheetPacking packing;
    packing.extrude = 2;
    packing.padding = 1;
    std::vector<SheetPlan> pages;
    ASSERT_TRUE(PlanSheetPages(Frames(1, 2, 3, 2), SheetLayout::Grid, packing, pages).ok());
    const std::vector<RgbaFrame> frames = {FewColorFrame(3, 2, 6, 0), FewColorFrame(3, 2, 6, 9)};
    RgbaFrame sheet;
    ASSERT_TRUE(ComposeSheetPage(pages[0], frames, 2, sheet).ok());
    ASSERT_EQ(sheet.width, 7 + 1 + 7);
    ASSERT_EQ(sheet.height, 6);
    for (const SheetCell& c : pages[0].cells) {
        const RgbaFrame& f = frames[static_cast<size_t>(c.index)];
        for (int32_t y = -2; y < c.h + 2; ++y)
            for (int32_t x = -2; x < c.w + 2; ++x) {
                // Clamping gives the nearest frame pixel: x -2 reads column 0 and x 4 reads column
                // 2, and beyond both edges the corner pixel is repeated.
                const int32_t fx = std::clamp(x, 0, c.w - 1);
                const int32_t fy = std::clamp(y, 0, c.h - 1);
                EXPECT_EQ(sheet.Rgba(c.x + x, c.y + y), f.Rgba(fx, fy)) << x << "," << y;
            }
    }
    EXPECT_EQ(sheet.Rgba(7, 0), 0u); // the padding column stays transparent
    // The plan left 2 pixels of edge; with 3 the first cell at x 2 would begin at -1, so the
    // mismatch is refused.
    EXPECT_EQ(ComposeSheetPage(pages[0], frames, 3, sheet).status, ExportStatus::InvalidArgument);
}

TEST(TrimToShown, CutsToTheShownPixelsAndRemembersWhere) {
    RgbaFrame frame;
    ASSERT_TRUE(frame.Create(9, 7));
    // The shown pixels (2, 3) and (6, 1) span columns 2 to 6 and rows 1 to 3, hence a 5 x 3 cut at
    // (2, 1).
    frame.Pixel(2, 3)[3] = 128;
    frame.Pixel(6, 1)[0] = 200;
    frame.Pixel(6, 1)[3] = 255;
    frame.Pixel(8, 0)[0] = 50; // colour without alpha shows nothing
    RgbaFrame cut;
    FrameTrim trim;
    ASSERT_TRUE(TrimToShown(frame, cut, trim));
    EXPECT_EQ(cut.width, 5);
    EXPECT_EQ(cut.height, 3);
    EXPECT_EQ(trim.x, 2);
    EXPECT_EQ(trim.y, 1);
    EXPECT_EQ(trim.sourceWidth, 9);
    EXPECT_EQ(trim.sourceHeight, 7);
    EXPECT_EQ(cut.Rgba(4, 0), frame.Rgba(6, 1));
    EXPECT_EQ(cut.Rgba(0, 2), frame.Rgba(2, 3));

    RgbaFrame empty;
    ASSERT_TRUE(empty.Create(4, 4));
    empty.Pixel(3, 3)[1] = 9;
    ASSERT_TRUE(TrimToShown(empty, cut, trim));
    EXPECT_EQ(cut.width, 1); // engines take no empty frame
    EXPECT_EQ(cut.height, 1);
    EXPECT_EQ(cut.Rgba(0, 0), 0u);
    // A frame that was never given a size has no pixel to keep, unlike one that is merely
    // transparent.
    EXPECT_FALSE(TrimToShown(RgbaFrame{}, cut, trim));
}

// A gtest expectation does not stop a function, so at(0) throws if planning failed rather than
// reading from an empty list.
SheetPlan TwoViews(int cycles) {
    std::vector<SheetPlan> pages;
    EXPECT_TRUE(PlanSheetPages(Frames(2, cycles, 8, 10), SheetLayout::Packed, {}, pages).ok());
    return pages.at(0);
}

TEST(SheetJson, AnimationsTagsAndIndexKeysFindTheSameFrames) {
    SheetMeta meta;
    meta.sprite = "run";
    const Json doc = Json::parse(SheetJson(TwoViews(3), meta));
    ASSERT_EQ(doc["animations"].size(), 2u);
    ASSERT_EQ(doc["meta"]["frameTags"].size(), 2u);
    for (int v = 0; v < 2; ++v) {
        const std::string name = "run_v" + std::to_string(v);
        // The tag's from and to are both inclusive, so with three cycles view 1 covers 3 to 5, and
        // the keys in the animation list must name these same frames.
        const Json& tag = doc["meta"]["frameTags"][v];
        const Json& animation = doc["animations"][name];
        EXPECT_EQ(tag["name"], name);
        ASSERT_EQ(animation.size(), 3u);
        // Aseprite-style tags find frames by their index as the key.
        for (int i = tag["from"]; i <= tag["to"].get<int>(); ++i) {
            const Json& frame = doc["frames"][std::to_string(i)];
            EXPECT_EQ(frame["view"], v);
            EXPECT_EQ(frame["cycle"], i - tag["from"].get<int>());
            EXPECT_EQ(animation[i - tag["from"].get<int>()], std::to_string(i));
        }
    }
}

TEST(SheetJson, DurationsAddUpAsTheAnimationsRoundThem) {
    SheetMeta meta;
    meta.fps = 12;
    const Json doc = Json::parse(SheetJson(TwoViews(6), meta));
    // Each duration is the difference of two rounded starts, so six frames add up to 500 ms;
    // rounding 83.33 each time would give 498.
    const int expected[] = {83, 84, 83, 83, 84, 83}; // starts 0 83 167 250 333 417 500
    for (int v = 0; v < 2; ++v)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(doc["frames"][std::to_string(v * 6 + c)]["duration"], expected[c]) << c;
    // With fps at 0 the fixed durationMs applies instead.
    meta.fps = 0;
    meta.durationMs = 40;
    EXPECT_EQ(Json::parse(SheetJson(TwoViews(2), meta))["frames"]["1"]["duration"], 40);
}

TEST(SheetJson, TrimAnchorFormatAndMultipackAsEnginesDefineThem) {
    SheetPlan plan = TwoViews(1);
    plan.cells[1].trim = {3, 4, 16, 20}; // an 8 x 10 cut from a 16 x 20 frame
    SheetMeta meta;
    meta.zoom = 2;
    // Anchors are fractions of the untrimmed size: zoom 2 moves the point to (8, 10), which is 1.0
    // of the 8 x 10 frame and 0.5 of the 16 x 20 one.
    meta.xOffset = 4; // the point (4, 5) of the unzoomed 8 x 10 frame
    meta.yOffset = 5;
    meta.format = "RGB888";
    meta.relatedPacks = {"sheet-1.json"};
    const Json doc = Json::parse(SheetJson(plan, meta));
    const Json& whole = doc["frames"]["0"];
    EXPECT_EQ(whole["trimmed"], false);
    EXPECT_EQ(whole["spriteSourceSize"], (Json{{"x", 0}, {"y", 0}, {"w", 8}, {"h", 10}}));
    EXPECT_EQ(whole["anchor"], (Json{{"x", 1.0}, {"y", 1.0}}));
    const Json& cut = doc["frames"]["1"];
    EXPECT_EQ(cut["trimmed"], true);
    EXPECT_EQ(cut["spriteSourceSize"], (Json{{"x", 3}, {"y", 4}, {"w", 8}, {"h", 10}}));
    EXPECT_EQ(cut["sourceSize"], (Json{{"w", 16}, {"h", 20}}));
    EXPECT_EQ(cut["anchor"], (Json{{"x", 0.5}, {"y", 0.5}}));
    EXPECT_EQ(cut["pivot"], cut["anchor"]);
    EXPECT_EQ(doc["meta"]["format"], "RGB888");
    // Braces around one string make a one-element JSON array, so a list is expected even for a
    // single related sheet.
    EXPECT_EQ(doc["meta"]["related_multi_packs"], (Json{"sheet-1.json"}));
    EXPECT_FALSE(Json::parse(SheetJson(plan, SheetMeta{}))["meta"].contains("related_multi_packs"));
}

} // namespace
