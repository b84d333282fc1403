#include "image/rgb565.h"

namespace {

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
