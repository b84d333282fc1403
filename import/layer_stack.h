// Flattening a layered picture (OpenRaster, Aseprite) the way the art
// programs show it, except for the layers named for mask codes: "shadow"
// gives code 4 where it covers and "tint0" ... "tint7" codes 7 ... 14, and
// under a tint layer the picture's green is the layer pixel's brightness
// (the tint reads green as its intensity), so a tinted area shades as drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/art.h"

struct ArtLayer {
    std::string name;
    bool visible = true;
    double opacity = 1.0; // 0 to 1, the layer's and the cel's together
    int32_t x = 0;        // where the layer's top-left pixel lands
    int32_t y = 0;
    Picture pixels;
};

// The code a layer of this name gives (4, 7 to 14), or kNoLayerCode for an
// ordinary layer. Names are matched without regard to case or outer spaces.
uint8_t CodeOfLayerName(const std::string& name);

// Layers bottom first; hidden layers (code layers too) play no part. Code
// layers are applied after the picture is flattened, the upper one winning.
Picture FlattenLayers(int32_t width, int32_t height, const std::vector<ArtLayer>& layers);

// The brightness a tint layer's pixel gives (exact for a grey pixel).
uint8_t Brightness(const uint8_t* rgb);
