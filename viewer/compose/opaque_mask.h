// A mask of code 15 everywhere, for drawing a frame's image without its mask.
#pragma once

#include <cstdint>
#include <vector>

#include "viewer/compose/sources.h"

class OpaqueMask {
public:
    // A width x height mask; false when memory runs out (or sizes are negative).
    bool Make(int32_t width, int32_t height);
    const MaskSource& source() const { return m_source; }

private:
    std::vector<uint8_t> m_bits;
    MaskSource m_source{};
};
