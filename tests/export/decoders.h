// Reading the writers' outputs back with each format's own library.
#pragma once

#include <cstdint>
#include <vector>

#include "export/rgba_frame.h"

using Bytes = std::vector<uint8_t>;

// Pixels with alpha 0 compare equal whatever their colour.
bool SamePicture(const RgbaFrame& a, const RgbaFrame& b);

// libpng's reader, always to 8-bit RGBA; channels() is 3 or 4 as stored.
struct DecodedPng {
    RgbaFrame frame;
    int channels = 0;
    bool palette = false; // stored as palette indices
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

struct DecodedApng {
    std::vector<RgbaFrame> frames; // each frame's own pixels (all full size here)
    std::vector<int> delaysMs;     // delay_num / delay_den in ms, rounded down
    int loopCount = -1;
    int channels = 0;
};
// The APNG chunks walked by hand (sequence numbers checked, each frame's data
// made into a PNG of its own) and each frame decoded by libpng; throws on
// anything out of order.
DecodedApng DecodeApng(const Bytes& apng);
