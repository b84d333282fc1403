// A finished picture in the form every writer takes: 8-bit RGBA, straight
// (not premultiplied) alpha, rows top-down and packed (4 x width bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "viewer/compose/surface.h"

// Largest picture we make, in bytes of pixels.
inline constexpr int64_t kMaxFrameBytes = INT32_MAX;

struct RgbaFrame {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels; // 4 x width x height

    // A w x h picture, every byte zero (transparent black). False (and an
    // empty frame) for negative sizes, beyond kMaxFrameBytes or out of memory.
    bool Create(int32_t w, int32_t h);

    uint8_t* Pixel(int32_t x, int32_t y) { return pixels.data() + Offset(x, y); }
    const uint8_t* Pixel(int32_t x, int32_t y) const { return pixels.data() + Offset(x, y); }
    // The pixel as 0xRRGGBBAA, for tests and comparisons.
    uint32_t Rgba(int32_t x, int32_t y) const;
    bool IsConsistent() const;

private:
    size_t Offset(int32_t x, int32_t y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

// One RGB565 pixel widened to 8 bits a channel by bit replication
// (r5 << 3 | r5 >> 2, g6 << 2 | g6 >> 4, b5 << 3 | b5 >> 2), so 0 stays 0 and
// full stays 255.
void Widen565(uint16_t pixel, uint8_t rgb[3]);

// The whole surface, opaque, turned top-down. False when the surface is
// inconsistent or memory runs out.
bool SurfaceToRgba(const Surface565& surface, RgbaFrame& out);

// Every pixel repeated factor x factor times (factor 1 copies). False for a
// factor below 1, a result beyond kMaxFrameBytes or out of memory.
bool ZoomNearest(const RgbaFrame& in, int32_t factor, RgbaFrame& out);

// The same for an RGB565 surface.
bool ZoomSurfaceNearest(const Surface565& in, int32_t factor, Surface565& out);
