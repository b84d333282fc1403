// DIB blocks: one memory block holding a packed device-independent bitmap,
// a 40-byte header, the colour table (or at 16 bits the three bit masks),
// then the pixel rows, bottom-up.
#pragma once

#include <cstdint>

#include "platform/memory_block.h"

// The in-memory header at the start of every block. Blocks are host memory,
// never file bytes: files are read field by field (see bmp.cpp).
struct BITMAPINFOHEADER {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// The 12-byte header kind; the counting functions know it, no block holds one.
struct BITMAPCOREHEADER {
    uint32_t bcSize;
    uint16_t bcWidth;
    uint16_t bcHeight;
    uint16_t bcPlanes;
    uint16_t bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

inline constexpr uint32_t BI_RGB = 0;
inline constexpr uint32_t BI_BITFIELDS = 3;

// ((width x bitCount + 31) / 32) x 4, in 64 bits so that no size from a file wraps.
inline uint64_t DibStride(uint64_t width, uint64_t bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

// No picture read from a file (BMP or JPEG) may have more pixels than this:
// 16384 x 16384, far above any sprite strip (a 24-bit block of it is
// 768 MiB). The readers bound their blocks further by the bytes of their
// input; CreateDib itself sets no ceiling.
inline constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 28;

inline bool WithinPictureCeiling(uint64_t width, uint64_t height) {
    return width <= kMaxPicturePixels && height <= kMaxPicturePixels &&
           width * height <= kMaxPicturePixels;
}

// A new zero-filled block, or null. The bit count is rounded to 1, 4, 8, 16
// or 24 (above 24 gives 4).
MemHandle CreateDib(uint32_t width, uint32_t height, uint32_t bitCount);

// CreateDib for a caller that writes every byte of every row itself (pad
// bytes included): the header and colour table are set, the rows are not
// zero-filled first.
MemHandle CreateDibForRows(uint32_t width, uint32_t height, uint32_t bitCount);

// The bytes CreateDib asks for (header, colour table or masks, rows), or
// UINT64_MAX when that does not fit 64 bits.
uint64_t DibBlockBytes(uint32_t width, uint32_t height, uint32_t bitCount);

// Measures a locked block (its first byte).
uint32_t DibNumColors(const void* dib);
uint32_t DibPaletteSize(const void* dib);
uint8_t* DibBits(void* dib);
const uint8_t* DibBits(const void* dib);

// Unlocks once and frees a live block; null and dead handles are ignored.
void FreeDib(MemHandle dib);
