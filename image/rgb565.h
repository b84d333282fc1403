// BGR to RGB565: the top 5, 6 and 5 bits of red, green and blue, never rounded.
#pragma once

#include <cstdint>

inline uint16_t Rgb565FromBgr(uint8_t blue, uint8_t green, uint8_t red) {
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

// Converts `height` rows of `width` BGR pixels (rows `srcStride` bytes apart)
// into little-endian RGB565 words (rows `dstStride` bytes apart), row r to
// row r. Bytes past the last pixel of a destination row are not touched.
void ConvertBgrRowsTo565(const uint8_t* src, uint64_t srcStride, uint8_t* dst, uint64_t dstStride,
                         uint32_t width, uint32_t height);

// One row of `width` BGRX pixels (blue, green, red, unused) into RGB565
// words: the same pixels as ConvertBgrRowsTo565 on the BGR bytes. The words
// may overwrite the row itself when they start at its first byte or at
// least 2 x width bytes after it (a decoder's row converted in place). Uses
// the processor's 256-bit vectors where it has them.
void ConvertBgrxRowTo565(const uint8_t* bgrx, uint8_t* dst, uint32_t width);

// The same without the 256-bit vectors (what runs where they are missing):
// blocks shaped so that the compiler vectorises them at -O2. For tests that
// compare both.
void ConvertBgrxRowTo565Portable(const uint8_t* bgrx, uint8_t* dst, uint32_t width);
