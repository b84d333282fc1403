/*
 * Turns a 16-bit DIB, loaded or freshly decoded from a JPEG, into a tightly packed pixel array.
 */
#include "import/decoded_strip.h"

#include <cstring>

#include "image/jpeg.h"
#include "import/block_rows.h"
#include "platform/block_owner.h"

bool StripOfBlock(const void* dib, uint64_t size, Strip565* strip) {
    BlockRows rows;
    if (!RowsOfBlock(dib, size, 16, &rows))
        return false;
    strip->width = rows.width;
    strip->height = rows.height;
    strip->pixels.resize(static_cast<size_t>(rows.width) * static_cast<size_t>(rows.height));
    // Row(y) counts from the top, so this copy flips the bottom-up storage and leaves any row
    // padding behind.
    for (int32_t y = 0; y < rows.height; ++y)
        std::memcpy(&strip->pixels[static_cast<size_t>(y) * rows.width], rows.Row(y),
                    static_cast<size_t>(rows.width) * 2);
    return true;
}

bool DecodeStrip565(const std::vector<uint8_t>& jpeg, Strip565* strip) {
    OwnedBlock block(LoadJpeg565(jpeg.data(), static_cast<int32_t>(jpeg.size())));
    if (!block)
        return false;
    // Declared after the block, so the lock is destroyed before its owner.
    const BlockLock lock(block.get());
    return StripOfBlock(lock.bytes(), lock.size(), strip);
}
