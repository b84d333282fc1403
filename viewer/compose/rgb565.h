// Channels of a 16-bit pixel: red in bits 15-11, green 10-5, blue 4-0.
#pragma once

#include <cstdint>

inline constexpr uint16_t Red5(uint16_t p) {
    return p >> 11;
}
inline constexpr uint16_t Green6(uint16_t p) {
    return (p >> 5) & 0x3F;
}
inline constexpr uint16_t Blue5(uint16_t p) {
    return p & 0x1F;
}
inline constexpr uint16_t Pack565(uint32_t r5, uint32_t g6, uint32_t b5) {
    return static_cast<uint16_t>((r5 & 0x1F) << 11 | (g6 & 0x3F) << 5 | (b5 & 0x1F));
}
