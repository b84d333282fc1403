// The pixels a picture is made from, as plain views into the caller's blocks.
// Pixel words are RGB565 in the machine's byte order, as the decoder stores
// them (little-endian on every supported system).
#pragma once

#include <cstdint>

// A view's image strip: all cycles side by side, rows bottom-up.
// bits may be null when width or height is 0.
struct ImageSource {
    const uint8_t* bits;
    int32_t width, height, stride; // stride in bytes
};

// A 4-bit mask: two codes per byte, high nibble first, rows bottom-up, each
// ((bitCount x width + 31) / 32) x 4 bytes.
struct MaskSource {
    const uint8_t* bits;
    uint64_t size; // bytes available from bits (the pixel area)
    int32_t width, height;
    uint16_t bitCount;
};
