// Packing a sprite from numpy arrays: the strips are encoded into member
// files in a private temporary folder, which the packer then reads like any
// sprite's files; the folder is removed on every path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "container/sprite_geometry.h"

// One view's pixels, copied out of the arrays while the GIL is held.
struct ViewPixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;                  // 3 x width x height, top row first
    std::optional<std::vector<uint8_t>> codes; // width x height mask codes, or no mask
};

struct ArrayPack {
    std::string outputPath;
    std::vector<ViewPixels> views; // 1 or 8
    SpriteGeometry geometry;       // flags: the scale bit; the mask bit is set from the views
};

// The views from Python: `images` one (h, w, 3) uint8 array or a sequence
// of 1 or 8 of them, `masks` None or as many (h, w) uint8 arrays of codes
// 0..15 of the same sizes. ValueError for anything else.
std::vector<ViewPixels> ViewPixelsOf(const pybind11::handle& images, const pybind11::handle& masks);

// Encodes and packs without the GIL; TyxFailure("PackFailed") on failure.
void PackArrays(const ArrayPack& pack);
