// Reading the writers' outputs back with each format's own library.
#pragma once

#include <cstdint>
#include <vector>

#include "export/rgba_frame.h"

using Bytes = std::vector<uint8_t>;

// libpng's reader, always to 8-bit RGBA; channels() is 3 or 4 as stored.
struct DecodedPng {
    RgbaFrame frame;
    int channels = 0;
};
DecodedPng DecodePng(const Bytes& png);

struct DecodedGifFrame {
    RgbaFrame frame; // this frame's own pixels (transparent entry: alpha 0)
    int delayCs = 0;
    int disposal = 0;
    int paletteSize = 0; // entries of the frame's own colour map
};
struct DecodedGif {
    std::vector<DecodedGifFrame> frames;
    int loopCount = -1; // -1: no looping extension
};
// giflib's DGifSlurp over the bytes in memory.
DecodedGif DecodeGif(const Bytes& gif);

struct DecodedWebp {
    std::vector<RgbaFrame> frames; // the whole canvas after each frame
    std::vector<int> timestampsMs; // when each frame ends
    int loopCount = -1;
};
// libwebp's WebPAnimDecoder.
DecodedWebp DecodeWebp(const Bytes& webp);
