/*
 * Builds DIB blocks and measures them from their own headers. Creation rounds the bit count, makes
 * a header, totals the size with overflow checks, and only then allocates and fills in the header
 * and any masks. The same palette measure sizes a new block and later finds its rows, so the two
 * must agree on the layout.
 */
#include "image/dib.h"

#include <cstddef>
#include <cstring>
#include <limits>

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMaskBytes = 12;
constexpr uint32_t kRgb565Masks[3] = {0xF800, 0x07E0, 0x001F};

// Blocks are only byte-aligned as far as callers know, so fields are copied
// out rather than read through a cast pointer.
template <typename T> T FieldAt(const void* dib, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(dib) + offset, sizeof value);
    return value;
}

uint32_t HeaderSize(const void* dib) {
    return FieldAt<uint32_t>(dib, offsetof(BITMAPINFOHEADER, biSize));
}

uint16_t BitCount(const void* dib) {
    // The bit count sits at offset 14 in the 40-byte header and at 10 in the 12-byte one. Any size
    // other than 40 is read as the 12-byte kind.
    if (HeaderSize(dib) == kInfoHeaderSize)
        return FieldAt<uint16_t>(dib, offsetof(BITMAPINFOHEADER, biBitCount));
    return FieldAt<uint16_t>(dib, offsetof(BITMAPCOREHEADER, bcBitCount));
}

uint32_t RoundBitCount(uint32_t bitCount) {
    if (bitCount <= 1)
        return 1;
    if (bitCount <= 4)
        return 4;
    if (bitCount <= 8)
        return 8;
    if (bitCount <= 16)
        return 16;
    if (bitCount <= 24)
        return 24;
    return 4;
}

BITMAPINFOHEADER MakeHeader(uint32_t width, uint32_t height, uint32_t bitCount) {
    BITMAPINFOHEADER header{};
    header.biSize = kInfoHeaderSize;
    header.biWidth = static_cast<int32_t>(width);
    header.biHeight = static_cast<int32_t>(height);
    header.biPlanes = 1;
    header.biBitCount = static_cast<uint16_t>(bitCount);
    header.biCompression = bitCount == 16 ? BI_BITFIELDS : BI_RGB;
    return header;
}

// Header, table and rows; false when the total does not fit 64 bits.
bool BlockSize(const BITMAPINFOHEADER& header, uint32_t height, uint64_t* size) {
    uint64_t rows;
    // For 3 x 2 pixels at 16 bits the stride is 8, so the rows take 16 bytes and the block 40 + 12
    // + 16 = 68. The width goes back to unsigned so that DibBlockBytes can measure widths beyond
    // the signed range.
    if (__builtin_mul_overflow(DibStride(static_cast<uint32_t>(header.biWidth), header.biBitCount),
                               static_cast<uint64_t>(height), &rows))
        return false;
    return !__builtin_add_overflow(kInfoHeaderSize + uint64_t{DibPaletteSize(&header)}, rows, size);
}

// A block with its header and colour table (or masks) in place; the rows are
// zero-filled only when asked.
MemHandle MakeDib(uint32_t width, uint32_t height, uint32_t bitCount, bool zeroRows) {
    // The header holds signed dimensions; larger ones cannot be represented.
    constexpr uint32_t kMaxDimension = std::numeric_limits<int32_t>::max();
    if (width > kMaxDimension || height > kMaxDimension)
        return nullptr;
    BITMAPINFOHEADER header = MakeHeader(width, height, RoundBitCount(bitCount));
    uint64_t size;
    if (!BlockSize(header, height, &size))
        return nullptr;
    MemHandle block = MemAlloc(size, zeroRows);
    if (!block)
        return nullptr;
    auto* bytes = static_cast<uint8_t*>(MemLock(block));
    if (!bytes) {
        MemFree(block);
        return nullptr;
    }
    uint32_t tableEnd = kInfoHeaderSize + DibPaletteSize(&header);
    // MemAlloc was not asked for zeros, so the header and table are cleared here; the rows stay
    // unset for the caller to write.
    if (!zeroRows)
        std::memset(bytes, 0, tableEnd);
    std::memcpy(bytes, &header, sizeof header);
    // Has to follow the clearing above, which covers the masks' place as well.
    if (header.biBitCount == 16)
        std::memcpy(bytes + kInfoHeaderSize, kRgb565Masks, sizeof kRgb565Masks);
    MemUnlock(block);
    return block;
}

} // namespace

uint64_t DibBlockBytes(uint32_t width, uint32_t height, uint32_t bitCount) {
    uint64_t size;
    // No dimension limit applies here, unlike in MakeDib, so a size may be given for a block that
    // CreateDib refuses.
    if (!BlockSize(MakeHeader(width, height, RoundBitCount(bitCount)), height, &size))
        return UINT64_MAX;
    return size;
}

MemHandle CreateDib(uint32_t width, uint32_t height, uint32_t bitCount) {
    return MakeDib(width, height, bitCount, true);
}

MemHandle CreateDibForRows(uint32_t width, uint32_t height, uint32_t bitCount) {
    return MakeDib(width, height, bitCount, false);
}

uint32_t DibNumColors(const void* dib) {
    if (HeaderSize(dib) == kInfoHeaderSize) {
        // Only the 40-byte header has this field. A nonzero count is returned as it stands, even
        // above what the bit count can index; zero means the full table for the depth.
        uint32_t used = FieldAt<uint32_t>(dib, offsetof(BITMAPINFOHEADER, biClrUsed));
        if (used != 0)
            return used;
    }
    switch (BitCount(dib)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

uint32_t DibPaletteSize(const void* dib) {
    // At 16 bits the three masks take the table's place, whatever colour count the header gives.
    if (BitCount(dib) == 16)
        return kMaskBytes;
    // Entries take 4 bytes after a 40-byte header and 3 after a 12-byte one, so a full 8-bit table
    // is 1024 or 768 bytes.
    uint32_t entryBytes = HeaderSize(dib) == kInfoHeaderSize ? 4 : 3;
    // A count from a 40-byte header may be anything; keep the product in range.
    uint64_t size = uint64_t{DibNumColors(dib)} * entryBytes;
    // A count of 0x40000000 with 4-byte entries makes 2^32, which would wrap to 0; it is held at
    // the 32-bit maximum instead.
    return size > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                       : static_cast<uint32_t>(size);
}

uint8_t* DibBits(void* dib) {
    // The result points into the block itself, so it is usable only while the block stays locked.
    // With a 40-byte header, 16-bit rows start at byte 52.
    return static_cast<uint8_t*>(dib) + HeaderSize(dib) + DibPaletteSize(dib);
}

const uint8_t* DibBits(const void* dib) {
    return static_cast<const uint8_t*>(dib) + HeaderSize(dib) + DibPaletteSize(dib);
}

void FreeDib(MemHandle dib) {
    if (!MemIsLive(dib))
        return;
    MemUnlock(dib);
    MemFree(dib);
}
