/*
 * Makes the strip's pixels and the mask rows first, then fills a compose input that points at
 * both, so the input is good only while the scene lives.
 */
#include "bench/compose_scene.h"

#include <cstring>

namespace {

constexpr uint32_t kColours[kTintColors] = {0x2040C0, 0x20C040, 0xC04020, 0xFFFFFF,
                                            0x808080, 0x00FFFF, 0xFF00FF, 0x102030};

} // namespace

ComposeScene::ComposeScene(int frame, int cycles, int curCycle, unsigned seed,
                           const std::vector<uint8_t>& maskCodes)
    : m_image(Rgb565Strip(frame * cycles, frame, frame * cycles * 2, seed)),
      m_maskRows(PackMaskRows(frame, frame, maskCodes)) {
    m_mask = {m_maskRows.data(), m_maskRows.size(), frame, frame, 4};
    m_input.cycles = cycles;
    m_input.curCycle = curCycle;
    // Rows have no padding: 4 cycles of 512 make 2048 pixels, 4096 bytes.
    m_input.image = {m_image.data(), frame * cycles, frame, frame * cycles * 2};
    m_input.mask = &m_mask;
    std::memcpy(m_input.colors, kColours, sizeof kColours);
}
