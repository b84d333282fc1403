/*
 * Manages the RGBA pixel buffer, fills it from 565 surfaces and enlarges both picture kinds by
 * whole factors. Create sets size and buffer together, and IsConsistent tells whether they still
 * agree, which the conversions here check on their input before reading rows. Both zooms go
 * through CreateZoomed first, so their loops can rely on a valid factor and an output of the right
 * size.
 */
#include "export/rgba_frame.h"

#include <cstring>
#include <new>

bool RgbaFrame::Create(int32_t w, int32_t h) {
    // The size is set again only after the allocation, so a failed call leaves a frame of 0 x 0.
    // Zero sizes are accepted and give an empty buffer.
    width = height = 0;
    pixels.clear();
    // The product is taken in 64 bits, where two int32_t values cannot overflow, and the limit is
    // divided by 4 instead of multiplying the product.
    if (w < 0 || h < 0 || int64_t{w} * h > kMaxFrameBytes / 4)
        return false;
    try {
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// Red ends up in the high byte whatever the byte order of the machine: bytes 1, 2, 3, 4 give
// 0x01020304.
uint32_t RgbaFrame::Rgba(int32_t x, int32_t y) const {
    const uint8_t* p = Pixel(x, y);
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The signs are tested first, because a negative size would turn into a huge size_t.
bool RgbaFrame::IsConsistent() const {
    return width >= 0 && height >= 0 &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

// The low bits repeat the top ones, so full green 63 becomes 252 | 3 = 255 and not 252.
void Widen565(uint16_t pixel, uint8_t rgb[3]) {
    const unsigned r5 = pixel >> 11, g6 = (pixel >> 5) & 0x3F, b5 = pixel & 0x1F;
    rgb[0] = static_cast<uint8_t>(r5 << 3 | r5 >> 2);
    rgb[1] = static_cast<uint8_t>(g6 << 2 | g6 >> 4);
    rgb[2] = static_cast<uint8_t>(b5 << 3 | b5 >> 2);
}

bool SurfaceToRgba(const Surface565& surface, RgbaFrame& out) {
    if (!surface.IsConsistent() || !out.Create(surface.width, surface.height))
        return false;
    for (int32_t y = 0; y < surface.height; ++y) {
        // Surface rows count from the bottom and frame rows from the top, so the picture is
        // flipped here.
        const uint16_t* row = surface.Row(surface.height - 1 - y);
        uint8_t* p = out.Pixel(0, y);
        for (int32_t x = 0; x < surface.width; ++x, p += 4) {
            Widen565(row[x], p);
            p[3] = 255;
        }
    }
    return true;
}

namespace {

// out made factor times in's size; false for a bad factor or input, or when
// out cannot be made.
template <class Picture> bool CreateZoomed(const Picture& in, int32_t factor, Picture& out) {
    if (factor < 1 || !in.IsConsistent())
        return false;
    // Widened before multiplying: 60000 * 40000 is 2400000000, which would overflow int32_t and is
    // refused below.
    const int64_t w = int64_t{in.width} * factor, h = int64_t{in.height} * factor;
    return w <= INT32_MAX && h <= INT32_MAX &&
           out.Create(static_cast<int32_t>(w), static_cast<int32_t>(h));
}

} // namespace

// The output must be another frame than the input, because creating it clears its pixels.
bool ZoomNearest(const RgbaFrame& in, int32_t factor, RgbaFrame& out) {
    if (!CreateZoomed(in, factor, out))
        return false;
    const size_t rowBytes = static_cast<size_t>(out.width) * 4;
    for (int32_t y = 0; y < in.height; ++y) {
        // Only the first of each group of factor rows is built pixel by pixel; the others are
        // copies. With factor 3, input pixel 2 fills output pixels 6, 7 and 8.
        uint8_t* first = out.Pixel(0, y * factor);
        const uint8_t* src = in.Pixel(0, y);
        for (int32_t x = 0; x < in.width; ++x, src += 4)
            for (int32_t k = 0; k < factor; ++k)
                std::memcpy(first + (int64_t{x} * factor + k) * 4, src, 4);
        for (int32_t k = 1; k < factor; ++k)
            std::memcpy(out.Pixel(0, y * factor + k), first, rowBytes);
    }
    return true;
}

bool ZoomSurfaceNearest(const Surface565& in, int32_t factor, Surface565& out) {
    if (!CreateZoomed(in, factor, out))
        return false;
    for (int32_t y = 0; y < out.height; ++y) {
        // Both surfaces use the same row order, so dividing is enough: with factor 3, output rows
        // 0 to 2 read input row 0.
        const uint16_t* src = in.Row(y / factor);
        uint16_t* dst = out.Row(y);
        for (int32_t x = 0; x < out.width; ++x)
            dst[x] = src[x / factor];
    }
    return true;
}
