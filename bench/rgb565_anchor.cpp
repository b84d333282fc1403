/*
 * Packs 24-bit BGR pixels into RGB565 one at a time, low byte first whatever the machine's byte
 * order. Each buffer has its own stride, so row padding is stepped over and left untouched.
 */
#include "bench/rgb565_anchor.h"

void ConvertBgrRowsTo565(const uint8_t* bgr, size_t bgrStride, uint8_t* out, size_t outStride,
                         int width, int height) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = bgr + bgrStride * y;
        uint8_t* dst = out + outStride * y;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = src + 3 * x;
            // Blue comes first in memory, so p[2] is red: bytes 0, 0, 255 give 0xF800.
            uint16_t pixel =
                static_cast<uint16_t>((p[2] >> 3) << 11 | (p[1] >> 2) << 5 | p[0] >> 3);
            dst[2 * x] = static_cast<uint8_t>(pixel);
            dst[2 * x + 1] = static_cast<uint8_t>(pixel >> 8);
        }
    }
}
