// An independent decode of JPEG bytes straight through libjpeg, default
// (accurate) settings, to RGB: what the image layer's pixels are compared with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ReferenceJpeg {
    bool headerRead = false; // an image header was read
    bool attempted = false;  // the pixels were asked for (known colours, not too large)
    bool decoded = false;    // every scanline was decoded without an error
    bool warned = false;     // libjpeg warned (the image layer stops at damage there)
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<uint8_t> rgb; // top row first, 3 bytes a pixel (when decoded)
};

// Decodes the pixels only when the picture has at most maxPixels pixels.
ReferenceJpeg DecodeReferenceJpeg(const uint8_t* data, size_t size, uint64_t maxPixels);
