#include "image/rgb565.h"

#include <bit>
#include <cstring>

namespace {

constexpr uint32_t kBlock = 16;

// A BGRX pixel as two little-endian halves: `low` holds blue and green,
// `high` red and the unused byte. Each channel's top bits move straight to
// their RGB565 place, in 16-bit lanes only.
inline uint16_t Rgb565FromBgrxHalves(uint16_t low, uint16_t high) {
    return static_cast<uint16_t>(((high & 0xF8) << 8) | ((low >> 5) & 0x07E0) |
                                 ((low & 0xF8) >> 3));
}

inline void StoreRgb565(uint8_t* p, uint16_t pixel) {
    p[0] = static_cast<uint8_t>(pixel);
    p[1] = static_cast<uint8_t>(pixel >> 8);
}

// Whole arrays in and out, so the loop is plain shifts and masks that the
// compiler turns into vector code.
void ConvertBgrxBlock(const uint8_t* bgrx, uint8_t* dst) {
    uint16_t halves[2 * kBlock];
    uint16_t out[kBlock];
    std::memcpy(halves, bgrx, sizeof halves);
    for (uint32_t i = 0; i < kBlock; ++i)
        out[i] = Rgb565FromBgrxHalves(halves[2 * i], halves[2 * i + 1]);
    std::memcpy(dst, out, sizeof out);
}

void ConvertRow(const uint8_t* src, uint8_t* dst, uint32_t width) {
    for (uint32_t x = 0; x < width; ++x, src += 3, dst += 2) {
        uint16_t pixel = Rgb565FromBgr(src[0], src[1], src[2]);
        dst[0] = static_cast<uint8_t>(pixel);
        dst[1] = static_cast<uint8_t>(pixel >> 8);
    }
}

} // namespace

void ConvertBgrRowsTo565(const uint8_t* src, uint64_t srcStride, uint8_t* dst, uint64_t dstStride,
                         uint32_t width, uint32_t height) {
    for (uint32_t row = 0; row < height; ++row, src += srcStride, dst += dstStride)
        ConvertRow(src, dst, width);
}

void ConvertBgrxRowTo565(const uint8_t* bgrx, uint8_t* dst, uint32_t width) {
    uint32_t x = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; width - x >= kBlock; x += kBlock)
            ConvertBgrxBlock(bgrx + 4 * x, dst + 2 * x);
    for (; x < width; ++x) {
        const uint8_t* p = bgrx + 4 * x;
        StoreRgb565(dst + 2 * x,
                    Rgb565FromBgrxHalves(static_cast<uint16_t>(p[0] | p[1] << 8), p[2]));
    }
}
