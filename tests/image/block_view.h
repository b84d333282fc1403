// Test access to a DIB block: locks it for the life of the view, frees it
// afterwards, and reads its fields little-endian.
#pragma once

#include <cstdint>
#include <cstring>

#include "image/dib.h"

class LockedBlock {
public:
    explicit LockedBlock(MemHandle block)
        : m_block(block), m_bytes(static_cast<uint8_t*>(MemLock(block))) {}
    ~LockedBlock() { FreeDib(m_block); }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    explicit operator bool() const { return m_bytes != nullptr; }
    uint8_t* bytes() const { return m_bytes; }
    uint64_t size() const { return MemSize(m_block); }
    BITMAPINFOHEADER header() const {
        BITMAPINFOHEADER h;
        std::memcpy(&h, m_bytes, sizeof h);
        return h;
    }
    uint16_t u16(uint64_t offset) const {
        return static_cast<uint16_t>(m_bytes[offset] | m_bytes[offset + 1] << 8);
    }
    uint32_t u32(uint64_t offset) const {
        return m_bytes[offset] | m_bytes[offset + 1] << 8 | m_bytes[offset + 2] << 16 |
               static_cast<uint32_t>(m_bytes[offset + 3]) << 24;
    }
    // Row r of the pixel rows (r = 0 is the bottom row of the picture).
    const uint8_t* row(uint64_t r) const {
        const BITMAPINFOHEADER h = header();
        return DibBits(m_bytes) + r * DibStride(static_cast<uint32_t>(h.biWidth), h.biBitCount);
    }

private:
    MemHandle m_block;
    uint8_t* m_bytes;
};
