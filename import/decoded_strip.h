// A JPEG strip decoded as the viewer decodes it: RGB565, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Strip565 {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels; // width x height, top row first

    uint16_t At(int32_t x, int32_t y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
    }
};

// False when the bytes do not decode.
bool DecodeStrip565(const std::vector<uint8_t>& jpeg, Strip565* strip);

// A DIB block of 16 bits bottom-up (a loaded sprite's image) turned top-down.
bool StripOfBlock(const void* dib, uint64_t size, Strip565* strip);
