/*
 * Fills padded 4-bit rows with 0xFF, which reads as code 15 in both nibbles.
 */
#include "viewer/compose/opaque_mask.h"

#include <cstddef>
#include <new>

bool OpaqueMask::Make(int32_t width, int32_t height) {
    if (width < 0 || height < 0)
        return false;
    const int64_t stride = (4 * int64_t{width} + 31) / 32 * 4;
    try {
        m_bits.assign(static_cast<size_t>(stride * height), 0xFF);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Set after assign, which may move the buffer.
    m_source = {m_bits.data(), m_bits.size(), width, height, 4};
    return true;
}
