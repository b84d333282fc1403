// The off-screen picture: a 16-bit device-independent bitmap held in memory,
// rows bottom-up, each padded to a multiple of 4 bytes.
#pragma once

#include <cstdint>
#include <vector>

// Largest surface we make: what a 32-bit DIB section could address.
inline constexpr int64_t kMaxSurfaceBytes = INT32_MAX;

// Row stride in bytes of a 16-bit bitmap `width` pixels wide:
// ((16 x width + 31) / 32) x 4, computed without overflow for any int32 width.
int64_t Surface565Stride(int64_t width);

struct Surface565 { // bottom-up RGB565 rows, stride bytes per row
    int32_t width = 0, height = 0, stride = 0;
    std::vector<uint8_t> bytes; // stride * height, padding bytes zero

    // Makes a w x h surface with every byte zero. False (and an empty
    // surface) when w or h is negative, the size is beyond kMaxSurfaceBytes or
    // memory runs out; never throws. A 0 x 0 surface is valid.
    bool Create(int32_t w, int32_t h);

    // First pixel of a row counted from the bottom, or null outside the surface.
    uint16_t* Row(int32_t rowFromBottom);
    const uint16_t* Row(int32_t rowFromBottom) const;

    // Pixel at column x, row yFromTop counted from the top edge; 0 outside.
    uint16_t PixelFromTop(int32_t x, int32_t yFromTop) const;

    // True when the size fields agree with each other and with `bytes`
    // (the fields are public, so a caller may have changed them).
    bool IsConsistent() const;
};
