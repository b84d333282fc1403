// The rows of a locked DIB block of one depth, top row first, checked
// against the block's size, for reading loaded images and masks back.
#pragma once

#include <cstdint>

struct BlockRows {
    int32_t width = 0;
    int32_t height = 0;
    uint64_t stride = 0;
    const uint8_t* bottom = nullptr; // the first row in storage: the picture's bottom row

    const uint8_t* Row(int32_t y) const {
        return bottom + stride * static_cast<uint64_t>(height - 1 - y);
    }
};

// False for a null or short block, another depth or an empty picture.
bool RowsOfBlock(const void* dib, uint64_t size, uint16_t bitCount, BlockRows* rows);
