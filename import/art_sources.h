// Finding and reading a sprite's art from the file named: a PNG strip per
// view, a numbered PNG sequence (NAME_<view>_<frame>.png) or a folder of
// frames per view, one sheet cut by a grid (rows are views, columns
// cycles), a GIF or WebP per view (its frames are the cycles), an OpenRaster
// picture per view (a strip like a PNG), or an Aseprite file whose tags are
// the views (8 tags, or one; without tags all frames are one view).
#pragma once

#include <cstdint>
#include <string>

#include "import/art.h"

struct ArtLayout {
    int32_t views = 1;    // 1, or 2 to 8: view k's file is the base + "_0k"
    int32_t cycles = 1;   // frames a strip is cut into; sequences and animations bring their own
    int32_t gridCols = 0; // a sheet of gridCols x gridRows frames when both are set
    int32_t gridRows = 0;
};

// True for the file kinds read here (by extension, without regard to case):
// .png .gif .webp .ora .ase .aseprite, or a folder.
bool IsArtSource(const std::string& path);

// An art source that exists: what pack and check read as art. A name that
// does not exist (hero_00.png naming members hero.JPG, as the image's
// extension plays no part there) stays with the member files.
bool IsExistingArt(const std::string& path);

bool ReadArt(const std::string& source, const ArtLayout& layout, Art* art, ArtError* error);
