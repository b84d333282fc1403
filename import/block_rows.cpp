/*
 * Vets a DIB's header and size before pointing BlockRows into its memory, so that rows 0 to height
 * - 1 lie inside the block.
 */
#include "import/block_rows.h"

#include <cstring>

#include "image/dib.h"

bool RowsOfBlock(const void* dib, uint64_t size, uint16_t bitCount, BlockRows* rows) {
    if (!dib || size < sizeof(BITMAPINFOHEADER))
        return false;
    // Copied out, so reading the fields does not depend on the block's alignment.
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib, sizeof h);
    if (h.biBitCount != bitCount || h.biWidth <= 0 || h.biHeight <= 0)
        return false;
    const uint64_t stride = DibStride(static_cast<uint64_t>(h.biWidth), bitCount);
    const uint8_t* bits = DibBits(dib);
    const uint64_t offset = static_cast<uint64_t>(bits - static_cast<const uint8_t*>(dib));
    if (offset + stride * static_cast<uint64_t>(h.biHeight) > size)
        return false;
    *rows = {h.biWidth, h.biHeight, stride, bits};
    return true;
}
