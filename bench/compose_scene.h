// A strip for the paint benchmarks: `cycles` frames of `frame` x `frame`
// RGB565 pixels side by side, a 4-bit mask of one frame and the eight tint
// colours, ready as compose input.
#pragma once

#include <vector>

#include "bench/sprite_data.h"
#include "viewer/compose/compose.h"

class ComposeScene {
public:
    ComposeScene(int frame, int cycles, int curCycle, unsigned seed,
                 const std::vector<uint8_t>& maskCodes);
    // The input points into the scene's own bytes.
    ComposeScene(const ComposeScene&) = delete;
    ComposeScene& operator=(const ComposeScene&) = delete;

    const ComposeInput& input() const { return m_input; }

private:
    Bytes m_image, m_maskRows;
    MaskSource m_mask{};
    ComposeInput m_input{};
};
