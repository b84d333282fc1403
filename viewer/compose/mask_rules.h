// What each 4-bit mask code does to a surface pixel: one small pure rule per
// code over 16-bit pixels, s from the frame and b from the surface beneath.
#pragma once

#include <array>
#include <cstdint>

#include "viewer/compose/rgb565.h"
#include "viewer/compose/tint_table.h"

inline constexpr int kMaskCodes = 16;
inline constexpr uint8_t kFirstTintCode = 7; // codes 7..14 tint with colours 0..7

using PixelRule = uint16_t (*)(uint16_t s, uint16_t b, const TintTable& tint);

// Codes 0, 1, 3, 5, 6: the frame pixel is left out.
inline uint16_t KeepSurface(uint16_t, uint16_t b, const TintTable&) {
    return b;
}

// Code 2: each channel the mean of frame and surface, rounded down.
inline uint16_t HalfBlend(uint16_t s, uint16_t b, const TintTable&) {
    return Pack565((Red5(s) + Red5(b)) >> 1, (Green6(s) + Green6(b)) >> 1,
                   (Blue5(s) + Blue5(b)) >> 1);
}

// Code 4: the surface darkened to half; the frame pixel is not used.
inline uint16_t Shadow(uint16_t, uint16_t b, const TintTable&) {
    return (b >> 1) & 0x7BEF;
}

// Codes 7 to 14: tint colour i scaled by the frame pixel's green as an
// intensity of (green + 1) / 64; the frame's red and blue do not matter.
template <int i> uint16_t Tint(uint16_t s, uint16_t, const TintTable& tint) {
    const uint32_t k = Green6(s) + 1u;
    return Pack565((k * tint.r5[i]) >> 6, (k * tint.g6[i]) >> 6, (k * tint.b5[i]) >> 6);
}

// Code 15: the frame pixel as it is.
inline uint16_t Opaque(uint16_t s, uint16_t, const TintTable&) {
    return s;
}

// The rule of each code, indexed by code.
extern const std::array<PixelRule, kMaskCodes> kMaskRules;

// The new surface pixel for a code (only its low 4 bits count).
inline uint16_t ApplyMaskCode(uint8_t code, uint16_t s, uint16_t b, const TintTable& tint) {
    return kMaskRules[code & 0xF](s, b, tint);
}
