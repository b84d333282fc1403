// The frame data that goes with a sprite sheet, in the hash form engines'
// sheet importers read: a "frames" object keyed by frame name, each with its
// rectangle in "frame": {x, y, w, h}, and a "meta" object about the sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/sheet_layout.h"

struct SheetMeta {
    std::string sprite; // frame names start with it: "<sprite>_v<view>_c<cycle>"
    std::string image;  // the sheet's file name as the data refers to it
    int32_t zoom = 1;   // "scale" of the sheet against the sprite's pixels
    int32_t durationMs = 100;
    std::string scaleClass; // "closeup", "indoors", "outdoors" or "area"; empty: left out
    int32_t xOffset = 0, yOffset = 0;
    int32_t tileWidth = 0, tileHeight = 0, tileMidX = 0, tileMidY = 0;
    std::vector<int32_t> skippedViews; // damaged views left out of the sheet
};

// "walk_v0_c3".
std::string SheetFrameName(const std::string& sprite, int32_t view, int32_t cycle);

// Frames in the plan's order, each with "frame", "rotated" false, "trimmed"
// false, "spriteSourceSize", "sourceSize", "duration" (ms), "view" and
// "cycle"; "meta" with "app", "version", "image", "format" "RGBA8888",
// "size" {w, h}, "scale" (the zoom, as text, as importers expect),
// "frameTags" (one per view: its first and last frame index), and the
// sprite's own "scaleClass", "offset" {x, y} and "tile" {w, h, midX, midY}
// as stored (not zoomed), and "skipped" (each view left out, with its
// reason) when views were skipped. Two-space indent, a final newline, keys in this
// order, so the same sheet always gives the same text.
std::string SheetJson(const SheetPlan& plan, const SheetMeta& meta);
