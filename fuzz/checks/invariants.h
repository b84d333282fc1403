// Checks shared by the fuzz targets and the regression replay: what a reader
// of outside bytes must keep whatever the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/memory_block.h"

// Collects the broken invariants of one input.
class Problems {
public:
    void add(const std::string& what);
    bool empty() const { return m_text.empty(); }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// What lives before a call: memory blocks and the lowest free descriptor
// (a leaked descriptor takes it).
struct ResourceSnapshot {
    size_t liveBlocks = 0;
    int lowestFreeDescriptor = -1;
};

ResourceSnapshot TakeSnapshot();

// No block or descriptor more than before, and nothing in the temporary folder.
void CheckNothingLeaked(const ResourceSnapshot& before, Problems& problems);

// What a returned block must be. Width and height -1 accept any value;
// bitCount kAnyBmpDepth accepts every depth the BMP reader gives.
inline constexpr uint16_t kAnyBmpDepth = 0;

struct BlockShape {
    uint16_t bitCount = kAnyBmpDepth;
    int64_t width = -1;
    int64_t height = -1;
    // true: the block holds stride x height bytes of rows (decoders);
    // false: it holds biSizeImage bytes of rows (the BMP reader).
    bool fullRows = true;
};

// A live block with a 40-byte header of that shape whose rows lie inside it.
void CheckBlock(MemHandle block, const BlockShape& shape, const char* what, Problems& problems);

// The stride rule of every DIB row, in 64 bits.
inline uint64_t RowStride(uint64_t width, uint64_t bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

// Little-endian field readers over a byte range (0 past its end).
uint16_t LoadU16(const uint8_t* bytes, size_t size, size_t offset);
uint32_t LoadU32(const uint8_t* bytes, size_t size, size_t offset);
