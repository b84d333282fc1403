// The frame data that goes with a sprite sheet, in the hash form engines'
// sheet importers read: a "frames" object keyed by frame name, each with its
// rectangle in "frame": {x, y, w, h}, an "animations" object, and a "meta"
// object about the sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/sheet_layout.h"

struct SheetMeta {
    std::string sprite;       // animation and tag names start with it: "<sprite>_v<view>"
    std::string image;        // the sheet's file name as the data refers to it
    int32_t zoom = 1;         // "scale" of the sheet against the sprite's pixels
    int32_t durationMs = 100; // every frame's duration when fps is 0
    int32_t fps = 0;          // above 0: durations from the rate, as the animations round them
    std::string format = "RGBA8888";       // the picture's pixel format, as the PNG holds it
    std::vector<std::string> relatedPacks; // the other sheets' data files of a multipack
    std::string scaleClass; // "closeup", "indoors", "outdoors" or "area"; empty: left out
    int32_t xOffset = 0, yOffset = 0;
    int32_t tileWidth = 0, tileHeight = 0, tileMidX = 0, tileMidY = 0;
    std::vector<int32_t> skippedViews; // damaged views left out of the sheet
};

// A frame's key: its index among all frames of the sprite ("0", "1", ...),
// the names an Aseprite-style tag's from/to find the frames by.
std::string SheetFrameKey(int32_t index);

// "walk_v3": the animation and tag of one view.
std::string SheetAnimationName(const std::string& sprite, int32_t view);

// Each frame's duration in ms: frame c of a view lasts from start c to start
// c + 1 of FrameStarts(cycles, fps, 1000), as the animated writers time it.
int32_t SheetFrameDurationMs(const SheetMeta& meta, int32_t cycle);

// Frames in the plan's order, each with "frame", "rotated" false, "trimmed",
// "spriteSourceSize" (where the frame lies in its untrimmed source),
// "sourceSize", "pivot" and "anchor" (the point at the X and Y offsets,
// as fractions of the source size), "duration" (ms), "view" and "cycle";
// "animations" with one list of frame keys per view in cycle order;
// "meta" with "app", "version", "image", "format", "size" {w, h}, "scale"
// (the zoom, as text, as importers expect), "frameTags" (one per view: its
// first and last frame index), "related_multi_packs" when given, and the
// sprite's own "scaleClass", "offset" {x, y} and "tile" {w, h, midX, midY}
// as stored (not zoomed), and "skipped" (each view left out, with its
// reason) when views were skipped. Two-space indent, a final newline, keys in this
// order, so the same sheet always gives the same text.
std::string SheetJson(const SheetPlan& plan, const SheetMeta& meta);
