// Art made for the import tests: frames drawn from character grids (each
// character one pixel of a known kind), written by outside programs
// (ImageMagick, img2webp, Python's zipfile) or by a small writer of the
// documented Aseprite layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fixtures/fixtures.h"

namespace art_test {

using fixtures::Bytes;

// '.' transparent, '#' opaque colour, 'b' half-transparent colour, 's'
// half-transparent black, 'g' opaque grey (under tint layers).
using Grid = std::vector<std::string>;

// The codes a grid stands for: '.' 0, '#' 15, 'b' 2, 's' 4, and digits
// '7' to '9' and 'a' to 'e' for codes 7 to 14 (tinted), top row first.
std::vector<uint8_t> CodesOf(const Grid& grid);

// RGBA pixels of a grid, the colour of each opaque pixel varying with x, y
// and `seed` so that cycles and views differ.
Bytes RgbaOf(const Grid& grid, int seed);

// Frames side by side.
Grid SideBySide(const std::vector<Grid>& frames);

// Writes raw RGBA of `grid` to `folder/name` through ImageMagick
// (`convert -size WxH -depth 8 rgba:... OUT`); false when it fails.
bool WriteWithImageMagick(const std::string& folder, const Bytes& rgba, int width, int height,
                          const std::string& name, const std::string& options = "");

// Runs a shell command in `folder`; true when it ends with 0.
bool RunIn(const std::string& folder, const std::string& command);

// Whether an outside program is on PATH.
bool HasProgram(const std::string& name);

// Cuts a file to its first `keep` bytes.
void CutFile(const std::string& path, size_t keep);

// An Aseprite file.
struct AseLayer {
    std::string name;
    bool visible = true;
};
struct AseCel {
    int layer = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Bytes pixels;           // in the file's depth
    int linkTo = -1;        // a linked cel to that frame
    bool compressed = true; // else raw
};
struct AseTag {
    std::string name;
    int from = 0;
    int to = 0;
};
struct AseFile {
    int width = 0;
    int height = 0;
    int depth = 32; // 32 RGBA, 16 greyscale, 8 indexed
    int transparentIndex = 0;
    std::vector<uint32_t> palette; // 0xAABBGGRR in r, g, b, a byte order
    std::vector<AseLayer> layers;
    std::vector<std::vector<AseCel>> frames;
    std::vector<AseTag> tags;
};
Bytes WriteAseprite(const AseFile& file);

} // namespace art_test
