// Readers of single pictures and animations, from bytes held in memory. Each
// keeps within the read budget (read_budget.h) and gives the reason in words
// when it refuses; `file` only names the input in that reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/art.h"

// Any PNG (palette, grey, 16-bit, interlaced) as 8-bit RGBA.
bool ReadPng(const std::vector<uint8_t>& bytes, const std::string& file, Picture* picture,
             ArtError* error);
// The same for a PNG held inside a file of `inputBytes` (a layer of a zip),
// which is what the budget is reckoned from; the reader of that file already
// holds `heldBytes` of it.
bool ReadPngWithin(const std::vector<uint8_t>& bytes, uint64_t inputBytes, uint64_t heldBytes,
                   const std::string& file, Picture* picture, ArtError* error);

// Every frame of a GIF as a browser shows it: each frame's rectangle drawn
// over the canvas, then disposed of (kept, cleared or restored) before the next.
bool ReadGif(const std::vector<uint8_t>& bytes, const std::string& file,
             std::vector<Picture>* frames, ArtError* error);

// Every frame of an animated (or still) WebP, composited on its canvas.
bool ReadWebp(const std::vector<uint8_t>& bytes, const std::string& file,
              std::vector<Picture>* frames, ArtError* error);
