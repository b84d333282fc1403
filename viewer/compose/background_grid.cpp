#include "viewer/compose/background_grid.h"

#include <algorithm>
#include <cstring>

namespace {

// Every row of the backdrop is one of three patterns, so each is painted once
// and copied into the other rows of its kind.
enum class RowKind { Bottom, Grid, Line, Count };

bool IsGridLine(int32_t position, int32_t extent) {
    return position < extent - 4 && position >= kGridFirstLine &&
           (position - kGridFirstLine) % kGridSpacing == 0;
}

RowKind KindOfRow(int32_t yFromTop, int32_t height) {
    if (IsGridLine(yFromTop, height))
        return RowKind::Line;
    // Vertical lines stop one row short of the bottom edge.
    return yFromTop == height - 1 ? RowKind::Bottom : RowKind::Grid;
}

void PaintRow(RowKind kind, uint8_t* rowBytes, int32_t width, int32_t stride) {
    std::memset(rowBytes, 0, static_cast<size_t>(stride));
    uint16_t* row = reinterpret_cast<uint16_t*>(rowBytes);
    std::fill(row, row + width, kBackground565);
    if (kind == RowKind::Grid) {
        for (int32_t x = kGridFirstLine; x < width - 4; x += kGridSpacing)
            row[x] = kGrid565;
    } else if (kind == RowKind::Line) {
        std::fill(row, row + width - 1, kGrid565);
    }
}

} // namespace

void FillBackgroundAndGrid(Surface565& surface) {
    if (!surface.IsConsistent() || surface.width == 0 || surface.height == 0)
        return;
    const size_t stride = static_cast<size_t>(surface.stride);
    const uint8_t* painted[static_cast<int>(RowKind::Count)] = {};
    for (int32_t y = 0; y < surface.height; ++y) {
        const RowKind kind = KindOfRow(y, surface.height);
        uint8_t* row = surface.bytes.data() + static_cast<size_t>(surface.height - 1 - y) * stride;
        const uint8_t*& prototype = painted[static_cast<int>(kind)];
        if (prototype) {
            std::memcpy(row, prototype, stride);
        } else {
            PaintRow(kind, row, surface.width, surface.stride);
            prototype = row;
        }
    }
}
