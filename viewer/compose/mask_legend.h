// The sixteen mask codes for people: each code's name, what its rule does,
// and the fixed false colour the mask inspector paints it in.
#pragma once

#include <cstdint>

struct MaskCodeEntry {
    const char* name;    // "transparent", "blend", "shadow", "tint 0" .. "tint 7", "copy"
    const char* rule;    // what the code does to the pixel beneath
    uint16_t falseColor; // RGB565
};

// The entry of a code (only its low 4 bits count).
const MaskCodeEntry& MaskCodeLegend(uint8_t code);
