/*
 * Checks how animation frames are placed on one sheet, how that sheet is drawn and how it is
 * described in JSON. MakeFrames builds a list of frame sizes and a list of pictures in the same
 * order; PlanSheet turns the sizes into cells, ComposeSheet draws the pictures into them, and
 * SheetJson writes the rectangles out. The round-trip test cuts the rectangles out of the drawn
 * sheet again and compares pixels, so plan, drawing and JSON have to agree. Pictures are matched
 * to frames by index, so the two lists must keep one order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <nlohmann/json.hpp>

#include "export/sheet_json.h"
#include "export/sheet_layout.h"
#include "export_fixtures.h"

namespace {

// Frames of views x cycles, each its own picture of w x h.
struct Frames {
    std::vector<SheetFrame> layout;
    std::vector<RgbaFrame> pictures;
};

Frames MakeFrames(int views, int cycles, int32_t w, int32_t h) {
    Frames f;
    for (int v = 0; v < views; ++v)
        for (int c = 0; c < cycles; ++c) {
            f.layout.push_back({v, c, w + v, h});
            // The last argument differs for each frame as long as there are at most 16 cycles:
            // view 1, cycle 2 gives 18.
            f.pictures.push_back(FewColorFrame(w + v, h, 7, v * 16 + c));
        }
    return f;
}

// Copies four bytes per pixel, and the rectangle must lie inside the sheet.
RgbaFrame Cut(const RgbaFrame& sheet, const nlohmann::json& rect) {
    RgbaFrame out;
    out.Create(rect["w"], rect["h"]);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            std::memcpy(out.Pixel(x, y),
                        sheet.Pixel(rect["x"].get<int>() + x, rect["y"].get<int>() + y), 4);
    return out;
}

TEST(PlanSheet, GridPutsViewsInRowsAndCyclesInColumns) {
    const Frames f = MakeFrames(2, 3, 4, 5); // view 1 frames are one wider
    SheetPlan plan;
    ASSERT_TRUE(PlanSheet(f.layout, SheetLayout::Grid, plan).ok());
    // Three columns, each 5 wide to hold the frames of view 1; two rows of 5 give the height.
    EXPECT_EQ(plan.width, 15);
    EXPECT_EQ(plan.height, 10);
    const SheetCell& c = plan.cells[5]; // view 1, cycle 2
    EXPECT_EQ(c.view, 1);
    EXPECT_EQ(c.cycle, 2);
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(c.y, 5);
    EXPECT_EQ(c.w, 5);
}

TEST(PlanSheet, PackedFillsRowsToARoughlySquareSheet) {
    const Frames f = MakeFrames(8, 4, 10, 10);
    std::vector<SheetFrame> same = f.layout;
    // MakeFrames widens later views, so the widths are levelled here to give 32 equal frames with
    // an area of 3200.
    for (SheetFrame& s : same)
        s.width = 10;
    SheetPlan plan;
    ASSERT_TRUE(PlanSheet(same, SheetLayout::Packed, plan).ok());
    EXPECT_EQ(plan.width, 50); // rows up to sqrt(3200) = 56.6 wide: five frames
    // 32 frames at five to a row need seven rows, the last holding two.
    EXPECT_EQ(plan.height, 70);
    for (size_t i = 0; i < plan.cells.size(); ++i) {
        EXPECT_EQ(plan.cells[i].x, static_cast<int>(i % 5) * 10);
        EXPECT_EQ(plan.cells[i].y, static_cast<int>(i / 5) * 10);
    }
}

TEST(PlanSheet, RefusesFramesThatMakeNoSheet) {
    SheetPlan plan;
    const struct {
        const char* what;
        std::vector<SheetFrame> frames;
    } cases[] = {
        {"none", {}},
        {"empty frame", {{0, 0, 0, 4}}},
        {"negative cycle", {{0, -1, 4, 4}}},
        {"twice the same frame", {{0, 1, 4, 4}, {0, 1, 4, 4}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanSheet(c.frames, SheetLayout::Grid, plan).status,
                  ExportStatus::InvalidArgument)
            << c.what;
    const std::vector<SheetFrame> big = {{0, 0, 40000, 40000}};
    EXPECT_EQ(PlanSheet(big, SheetLayout::Grid, plan).status, ExportStatus::TooLarge);
    // Measuring still gives the size of a sheet that PlanSheet refuses.
    EXPECT_EQ(MeasureSheet(big, SheetLayout::Grid).width, 40000);
}

TEST(SheetJson, RectanglesCutTheSheetIntoTheFrames) {
    for (SheetLayout layout : {SheetLayout::Grid, SheetLayout::Packed}) {
        const Frames f = MakeFrames(3, 4, 6, 5);
        SheetPlan plan;
        ASSERT_TRUE(PlanSheet(f.layout, layout, plan).ok());
        RgbaFrame sheet;
        ASSERT_TRUE(ComposeSheet(plan, f.pictures, sheet).ok());
        SheetMeta meta;
        meta.sprite = "walk";
        meta.image = "walk.png";
        meta.durationMs = 83;
        const nlohmann::json json = nlohmann::json::parse(SheetJson(plan, meta));
        // Frames are keyed by name, so two frames with the same name would make this fewer than 3
        // * 4.
        ASSERT_EQ(json["frames"].size(), 12u);
        EXPECT_EQ(json["meta"]["size"]["w"], sheet.width);
        EXPECT_EQ(json["meta"]["size"]["h"], sheet.height);
        for (size_t i = 0; i < f.layout.size(); ++i) {
            const SheetFrame& s = f.layout[i];
            const nlohmann::json& entry = json["frames"][SheetFrameName("walk", s.view, s.cycle)];
            ASSERT_TRUE(entry.is_object()) << i;
            EXPECT_EQ(entry["view"], s.view);
            EXPECT_EQ(entry["cycle"], s.cycle);
            EXPECT_EQ(entry["duration"], 83);
            EXPECT_EQ(Cut(sheet, entry["frame"]).pixels, f.pictures[i].pixels) << i;
        }
    }
}

TEST(SheetJson, MetaCarriesTheSpriteAndKeepsItsOrder) {
    SheetPlan plan;
    // Eleven cycles give both c2 and c10, whose text order is the reverse of their plan order.
    ASSERT_TRUE(PlanSheet(MakeFrames(2, 11, 3, 3).layout, SheetLayout::Grid, plan).ok());
    SheetMeta meta;
    meta.sprite = "run";
    meta.image = "run sheet.png";
    meta.zoom = 2;
    meta.scaleClass = "outdoors";
    meta.xOffset = -4;
    meta.yOffset = 12;
    meta.tileWidth = 64;
    meta.tileHeight = 32;
    meta.tileMidX = 32;
    meta.tileMidY = 16;
    // The order is checked on the text, because parsing into nlohmann::json sorts the keys.
    const std::string text = SheetJson(plan, meta);
    EXPECT_EQ(text, SheetJson(plan, meta));
    EXPECT_LT(text.find("run_v0_c2\""), text.find("run_v0_c10\"")); // plan order, not sorted
    const nlohmann::json m = nlohmann::json::parse(text)["meta"];
    EXPECT_EQ(m["image"], "run sheet.png");
    EXPECT_EQ(m["scale"], "2");
    EXPECT_EQ(m["scaleClass"], "outdoors");
    EXPECT_EQ(m["offset"], (nlohmann::json{{"x", -4}, {"y", 12}}));
    EXPECT_EQ(m["tile"], (nlohmann::json{{"w", 64}, {"h", 32}, {"midX", 32}, {"midY", 16}}));
    ASSERT_EQ(m["frameTags"].size(), 2u);
    // Both ends are inclusive: view 1 follows the 11 frames of view 0, so it runs from 11 to 11 +
    // 10.
    EXPECT_EQ(m["frameTags"][1],
              (nlohmann::json{{"name", "v1"}, {"from", 11}, {"to", 21}, {"direction", "forward"}}));
}

} // namespace
