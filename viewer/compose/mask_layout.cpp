/*
 * Turns a mask into a window of readable codes: the extent is first cut to the bytes present, then
 * narrowed to one frame's columns. MaskCodeAt tests only against that window, so its reads stay
 * inside the block because of the rows and columns set here.
 */
#include "viewer/compose/mask_layout.h"

#include <algorithm>

namespace {

constexpr uint16_t kMaskBitCount = 4;

int64_t MaskStride(int64_t width) {
    // Rows are padded to 4 bytes: 9 codes take 36 bits, hence two words, 8 bytes.
    return ((kMaskBitCount * width + 31) / 32) * 4;
}

// Rows whose first `rowBytes` bytes lie inside `size`, at most `height`.
int32_t ReadableRows(uint64_t size, int64_t stride, int64_t rowBytes, int32_t height) {
    if (static_cast<uint64_t>(rowBytes) > size)
        return 0;
    // The last row needs no padding: with stride 8 and rowBytes 5, 13 bytes hold (13 - 5) / 8 + 1
    // = 2 rows. The test above keeps the unsigned subtraction from wrapping.
    const uint64_t afterFirst = (size - static_cast<uint64_t>(rowBytes)) / stride;
    return static_cast<int32_t>(std::min<uint64_t>(afterFirst + 1, height));
}

} // namespace

bool LayoutMask(const MaskSource& mask, MaskLayout& layout) {
    layout = MaskLayout{};
    if (mask.bitCount != kMaskBitCount)
        return false;
    if (!mask.bits || mask.width <= 0 || mask.height <= 0)
        return true; // a mask with nothing in it: every code is 0
    layout.bits = mask.bits;
    layout.stride = MaskStride(mask.width);
    layout.columns = mask.width;
    layout.rows =
        ReadableRows(mask.size, layout.stride, (int64_t{mask.width} + 1) / 2, mask.height);
    return true;
}

bool MaskCoversStrip(int32_t maskWidth, int32_t cycles, int32_t fw) {
    return cycles > 1 && fw > 0 && int64_t{maskWidth} >= int64_t{cycles} * fw;
}

bool LayoutFrameMask(const MaskSource& mask, int32_t cycles, const FrameGeometry& g,
                     MaskLayout& layout) {
    if (!LayoutMask(mask, layout))
        return false;
    if (g.sx <= 0 || !MaskCoversStrip(layout.columns, cycles, g.fw))
        return true;
    if (g.sx >= layout.columns) {
        layout.columns = 0; // a cycle beyond the strip reads nothing
        return true;
    }
    layout.first = g.sx;
    // Shrinks by what `first` skips, so the window still ends at the mask's last column.
    layout.columns = static_cast<int32_t>(layout.columns - g.sx);
    return true;
}

uint8_t MaskCodeAt(const MaskLayout& mask, int32_t row, int32_t x) {
    if (row < 0 || row >= mask.rows || x < 0 || x >= mask.columns)
        return 0;
    return MaskCodeInRow(mask.bits + row * mask.stride, mask.first + x);
}
