#include "export/sheet_json.h"

#include <map>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

Json Rect(const SheetCell& c) {
    return {{"x", c.x}, {"y", c.y}, {"w", c.w}, {"h", c.h}};
}

Json FrameEntry(const SheetCell& c, int32_t durationMs) {
    return {{"frame", Rect(c)},
            {"rotated", false},
            {"trimmed", false},
            {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", c.w}, {"h", c.h}}},
            {"sourceSize", {{"w", c.w}, {"h", c.h}}},
            {"duration", durationMs},
            {"view", c.view},
            {"cycle", c.cycle}};
}

// One tag per view over the frames of that view, by their index in the plan.
Json ViewTags(const SheetPlan& plan) {
    std::map<int32_t, std::pair<size_t, size_t>> span;
    for (size_t i = 0; i < plan.cells.size(); ++i) {
        auto [at, added] = span.try_emplace(plan.cells[i].view, i, i);
        if (!added)
            at->second.second = i;
    }
    Json tags = Json::array();
    for (const auto& [view, fromTo] : span)
        tags.push_back({{"name", "v" + std::to_string(view)},
                        {"from", fromTo.first},
                        {"to", fromTo.second},
                        {"direction", "forward"}});
    return tags;
}

Json Meta(const SheetPlan& plan, const SheetMeta& meta) {
    Json m = {{"app", "tyxtool"},
              {"version", "1.0"},
              {"image", meta.image},
              {"format", "RGBA8888"},
              {"size", {{"w", plan.width}, {"h", plan.height}}},
              {"scale", std::to_string(meta.zoom)},
              {"frameTags", ViewTags(plan)}};
    if (!meta.scaleClass.empty())
        m["scaleClass"] = meta.scaleClass;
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

std::string SheetFrameName(const std::string& sprite, int32_t view, int32_t cycle) {
    return sprite + "_v" + std::to_string(view) + "_c" + std::to_string(cycle);
}

std::string SheetJson(const SheetPlan& plan, const SheetMeta& meta) {
    Json frames = Json::object();
    for (const SheetCell& c : plan.cells)
        frames[SheetFrameName(meta.sprite, c.view, c.cycle)] = FrameEntry(c, meta.durationMs);
    const Json doc = {{"frames", frames}, {"meta", Meta(plan, meta)}};
    // Names from file names may hold bytes that are not UTF-8: replace them
    // rather than throw.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
