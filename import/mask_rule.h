// The one rule between art and mask codes, and its inverse for exporting
// frames. Art to codes:
//   a layer named shadow / tint0..tint7 covering the pixel: 4 / 7..14;
//   alpha 0: 0 (left out);
//   alpha at or above `opaqueFrom` (default 255): 15 (copied);
//   partial alpha, pure black: 4 (shadow), the way sprite artists draw drop shadows;
//   other partial alpha: 2 (half blend).
// Codes to art (ExportPixel): 15 the image pixel opaque; 2 the image pixel
// at alpha 128, a pure black one lifted to green 4 (the least 6-bit step)
// so that it does not come back as a shadow; 4 black at alpha 128; 7..14 the
// image's green as an opaque grey (its tint layer goes beside it); the
// transparent codes fully transparent. Importing an export so gives every
// pixel its code back.
#pragma once

#include <cstdint>

inline constexpr uint8_t kCodeLeftOut = 0;
inline constexpr uint8_t kCodeBlend = 2;
inline constexpr uint8_t kCodeShadow = 4;
inline constexpr uint8_t kCodeFirstTint = 7;
inline constexpr uint8_t kCodeLastTint = 14;
inline constexpr uint8_t kCodeCopy = 15;
inline constexpr uint8_t kExportPartialAlpha = 128;

struct MaskRule {
    uint8_t opaqueFrom = 255; // 1 to 255
};

uint8_t CodeOfPixel(const uint8_t* rgba, uint8_t layerCode, const MaskRule& rule);

bool IsTintCode(uint8_t code);

// Whether the code draws the image's pixel (copy, blend, tint); the others
// never look at it, so the strip may hold anything there.
bool CodeShowsImage(uint8_t code);

// The exported RGBA of a pixel of code `code` whose image pixel is the
// RGB565 `pixel`.
void ExportPixel(uint8_t code, uint16_t pixel, uint8_t rgba[4]);
