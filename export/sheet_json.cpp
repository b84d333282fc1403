/*
 * Describes a sprite sheet as JSON: an entry for each cell, a list of frame keys for each view,
 * and a meta object. SheetJson puts these together from FrameEntry, Animations and Meta. The lists
 * and tags both take their order from CellsByView and their names from SheetAnimationName, so they
 * agree with each other. The ordered JSON type keeps members in the order they are added.
 */
#include "export/sheet_json.h"

#include <map>

#include <nlohmann/json.hpp>

#include "export/animation.h"

namespace {

using Json = nlohmann::ordered_json;

Json Rect(const SheetCell& c) {
    return {{"x", c.x}, {"y", c.y}, {"w", c.w}, {"h", c.h}};
}

// A cell counts as trimmed when it starts away from the source's corner or differs from it in
// size.
bool Trimmed(const SheetCell& c) {
    return c.trim.x != 0 || c.trim.y != 0 || SourceWidth(c) != c.w || SourceHeight(c) != c.h;
}

// The offsets name a point in the unzoomed frame; engines want it as a
// fraction of the whole (untrimmed) frame.
Json Anchor(const SheetCell& c, const SheetMeta& meta) {
    // The zoom brings the offset to the scale of the source size: xOffset 10 at zoom 2 in a source
    // 80 wide gives 20 / 80 = 0.25. The cast comes first so that the division is not an integer
    // one.
    return {{"x", static_cast<double>(meta.xOffset) * meta.zoom / SourceWidth(c)},
            {"y", static_cast<double>(meta.yOffset) * meta.zoom / SourceHeight(c)}};
}

Json FrameEntry(const SheetCell& c, const SheetMeta& meta) {
    const Json anchor = Anchor(c, meta);
    return {{"frame", Rect(c)},
            {"rotated", false},
            {"trimmed", Trimmed(c)},
            {"spriteSourceSize", {{"x", c.trim.x}, {"y", c.trim.y}, {"w", c.w}, {"h", c.h}}},
            {"sourceSize", {{"w", SourceWidth(c)}, {"h", SourceHeight(c)}}},
            {"pivot", anchor},
            {"anchor", anchor},
            {"duration", SheetFrameDurationMs(meta, c.cycle)},
            {"view", c.view},
            {"cycle", c.cycle}};
}

// Each view's cells by cycle: the order its animation plays them.
std::map<int32_t, std::map<int32_t, const SheetCell*>> CellsByView(const SheetPlan& plan) {
    std::map<int32_t, std::map<int32_t, const SheetCell*>> views;
    // The pointers lead into plan.cells, so the maps are valid only while the plan is unchanged.
    // If two cells share view and cycle, the later one wins.
    for (const SheetCell& c : plan.cells)
        views[c.view][c.cycle] = &c;
    return views;
}

Json Animations(const SheetPlan& plan, const SheetMeta& meta) {
    Json animations = Json::object();
    for (const auto& [view, cycles] : CellsByView(plan)) {
        Json keys = Json::array();
        for (const auto& [cycle, cell] : cycles)
            keys.push_back(SheetFrameKey(cell->index));
        animations[SheetAnimationName(meta.sprite, view)] = keys;
    }
    return animations;
}

// One tag per view over the indices of its first and last cycle.
Json ViewTags(const SheetPlan& plan, const SheetMeta& meta) {
    Json tags = Json::array();
    // A view enters the map only together with a cell, so begin and rbegin always exist. Cycles 0
    // to 2 at indices 4 to 6 give from 4, to 6; the range fits the view only if its indices run on
    // in cycle order.
    for (const auto& [view, cycles] : CellsByView(plan))
        tags.push_back({{"name", SheetAnimationName(meta.sprite, view)},
                        {"from", cycles.begin()->second->index},
                        {"to", cycles.rbegin()->second->index},
                        {"direction", "forward"}});
    return tags;
}

Json Meta(const SheetPlan& plan, const SheetMeta& meta) {
    Json m = {{"app", "tyxtool"},
              {"version", "1.0"},
              {"image", meta.image},
              {"format", meta.format},
              {"size", {{"w", plan.width}, {"h", plan.height}}},
              {"scale", std::to_string(meta.zoom)},
              {"frameTags", ViewTags(plan, meta)}};
    if (!meta.relatedPacks.empty())
        m["related_multi_packs"] = meta.relatedPacks;
    if (!meta.scaleClass.empty())
        m["scaleClass"] = meta.scaleClass;
    // Written as given, in unzoomed pixels, unlike the anchor of each frame.
    m["offset"] = {{"x", meta.xOffset}, {"y", meta.yOffset}};
    m["tile"] = {{"w", meta.tileWidth},
                 {"h", meta.tileHeight},
                 {"midX", meta.tileMidX},
                 {"midY", meta.tileMidY}};
    if (!meta.skippedViews.empty()) {
        Json skipped = Json::array();
        for (int32_t view : meta.skippedViews)
            skipped.push_back({{"view", view}, {"reason", "image damaged"}});
        m["skipped"] = skipped;
    }
    return m;
}

} // namespace

std::string SheetFrameKey(int32_t index) {
    return std::to_string(index);
}

std::string SheetAnimationName(const std::string& sprite, int32_t view) {
    return sprite + "_v" + std::to_string(view);
}

int32_t SheetFrameDurationMs(const SheetMeta& meta, int32_t cycle) {
    // Without a frame rate, or for a negative cycle, the fixed duration applies; this also keeps
    // the index below from going negative.
    if (meta.fps <= 0 || cycle < 0)
        return meta.durationMs;
    // A frame lasts from its own start to the next one: cycle 2 asks for 3 frames and takes
    // starts[3] - starts[2], so the list must also hold the end of the last frame.
    const std::vector<int64_t> starts = FrameStarts(static_cast<size_t>(cycle) + 1, meta.fps, 1000);
    return static_cast<int32_t>(starts[static_cast<size_t>(cycle) + 1] -
                                starts[static_cast<size_t>(cycle)]);
}

std::string SheetJson(const SheetPlan& plan, const SheetMeta& meta) {
    Json frames = Json::object();
    // Frames are keyed by index, so a repeated index would overwrite the earlier entry.
    for (const SheetCell& c : plan.cells)
        frames[SheetFrameKey(c.index)] = FrameEntry(c, meta);
    const Json doc = {
        {"frames", frames}, {"animations", Animations(plan, meta)}, {"meta", Meta(plan, meta)}};
    // Names from file names may hold bytes that are not UTF-8: replace them
    // rather than throw.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
