#include "viewer/compose/mask_legend.h"

#include <array>

#include "viewer/compose/mask_rules.h"

namespace {

// The five transparent codes get dark colours of their own, so a stray 1 or
// 3 among 0s shows; tints run through the spectrum, copy is white.
constexpr std::array<MaskCodeEntry, kMaskCodes> kLegend = {{
    {"transparent", "left out", 0x0000},
    {"transparent", "left out", 0x4208},
    {"blend", "half over the pixel beneath", 0x07FF},
    {"transparent", "left out", 0x8000},
    {"shadow", "the pixel beneath halved", 0x8010},
    {"transparent", "left out", 0x0400},
    {"transparent", "left out", 0x0010},
    {"tint 0", "colour 0 by the green", 0xF800},
    {"tint 1", "colour 1 by the green", 0xFC00},
    {"tint 2", "colour 2 by the green", 0xFFE0},
    {"tint 3", "colour 3 by the green", 0x07E0},
    {"tint 4", "colour 4 by the green", 0x0410},
    {"tint 5", "colour 5 by the green", 0x001F},
    {"tint 6", "colour 6 by the green", 0x801F},
    {"tint 7", "colour 7 by the green", 0xF81F},
    {"copy", "copied", 0xFFFF},
}};

} // namespace

const MaskCodeEntry& MaskCodeLegend(uint8_t code) {
    return kLegend[code & 0xF];
}
