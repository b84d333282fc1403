// Readers of layered files into one flattened picture or frames, with the
// codes of layers named for them (layer_stack.h). Same budget and refusals
// as the picture readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/art.h"

// OpenRaster: a zip holding stack.xml and a PNG per layer; nested stacks
// add their offsets, the first element of a stack is its top.
bool ReadOra(const std::vector<uint8_t>& bytes, const std::string& file, Picture* picture,
             ArtError* error);

// One named run of frames of an Aseprite file.
struct FrameTag {
    std::string name;
    int32_t from = 0;
    int32_t to = 0; // inclusive
};

struct AsepriteArt {
    std::vector<Picture> frames;
    std::vector<FrameTag> tags;
};

// Aseprite .ase/.aseprite: RGBA, greyscale and indexed sprites, normal layers
// (groups' visibility counts), raw, linked and zlib-compressed cels, tags.
bool ReadAseprite(const std::vector<uint8_t>& bytes, const std::string& file, AsepriteArt* art,
                  ArtError* error);
