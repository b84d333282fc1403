#include "import/decoded_strip.h"

#include <cstring>

#include "image/dib.h"
#include "image/jpeg.h"
#include "platform/block_owner.h"

bool StripOfBlock(const void* dib, uint64_t size, Strip565* strip) {
    if (!dib || size < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib, sizeof h);
    if (h.biBitCount != 16 || h.biWidth <= 0 || h.biHeight <= 0)
        return false;
    const uint64_t stride = DibStride(static_cast<uint64_t>(h.biWidth), 16);
    const uint8_t* bits = DibBits(dib);
    const uint64_t offset = static_cast<uint64_t>(bits - static_cast<const uint8_t*>(dib));
    if (offset + stride * static_cast<uint64_t>(h.biHeight) > size)
        return false;
    strip->width = h.biWidth;
    strip->height = h.biHeight;
    strip->pixels.resize(static_cast<size_t>(h.biWidth) * static_cast<size_t>(h.biHeight));
    for (int32_t y = 0; y < h.biHeight; ++y) {
        const uint8_t* row = bits + stride * static_cast<uint64_t>(h.biHeight - 1 - y);
        std::memcpy(&strip->pixels[static_cast<size_t>(y) * h.biWidth], row,
                    static_cast<size_t>(h.biWidth) * 2);
    }
    return true;
}

bool DecodeStrip565(const std::vector<uint8_t>& jpeg, Strip565* strip) {
    DibBlock block(LoadJpeg565(jpeg.data(), static_cast<int32_t>(jpeg.size())));
    if (!block)
        return false;
    const BlockLock lock(block.get());
    return StripOfBlock(lock.bytes(), lock.size(), strip);
}
