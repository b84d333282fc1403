/*
 * Works out the backdrop either one pixel at a time or for a whole surface. Both routes take their
 * colours from the same style, and positions count rows from the top although the surface stores
 * them from the bottom. The grid rules here repeat those of FillBackgroundAndGrid, so a change to
 * one must be made in the other.
 */
#include "viewer/compose/backdrop.h"

#include <algorithm>

#include "viewer/compose/background_grid.h"
#include "viewer/compose/tint_table.h"

namespace {

// With an extent of 30 the lines fall at 5, 15 and 25; with 29 the last is dropped, as 25 is not
// below 25.
bool IsGridLine(int32_t position, int32_t extent) {
    return position >= kGridFirstLine && position < extent - 4 &&
           (position - kGridFirstLine) % kGridSpacing == 0;
}

// The pen's lines stop one pixel short of the far edge.
uint16_t GridPixelAt(int32_t x, int32_t yFromTop, int32_t width, int32_t height) {
    const bool vertical = IsGridLine(x, width) && yFromTop < height - 1;
    const bool horizontal = IsGridLine(yFromTop, height) && x < width - 1;
    return vertical || horizontal ? kGrid565 : kBackground565;
}

uint16_t CheckerPixelAt(int32_t x, int32_t yFromTop) {
    // Square (0, 0) is light, its right and lower neighbours are dark, and (1, 1) is light again.
    const bool dark = ((x / kCheckerSquare) + (yFromTop / kCheckerSquare)) % 2 != 0;
    return dark ? kCheckerDark565 : kCheckerLight565;
}

} // namespace

uint16_t Colorref565(uint32_t color) {
    // The remaining entries are zero and unused; only index 0 is read back.
    const uint32_t colors[kTintColors] = {color};
    return TintColor565(MakeTintTable(colors), 0);
}

uint16_t BackdropPixelAt(const PictureStyle& style, int32_t x, int32_t yFromTop, int32_t width,
                         int32_t height) {
    switch (style.backdrop) {
    case BackdropKind::Solid:
        return Colorref565(style.solidColor);
    case BackdropKind::Checkerboard:
        return CheckerPixelAt(x, yFromTop);
    case BackdropKind::Grid:
        break;
    }
    return GridPixelAt(x, yFromTop, width, height);
}

void FillBackdrop(const PictureStyle& style, Surface565& surface) {
    if (!surface.IsConsistent())
        return;
    if (style.backdrop == BackdropKind::Grid) {
        FillBackgroundAndGrid(surface);
        return;
    }
    if (style.backdrop == BackdropKind::Solid) { // one pixel, worked out once
        const uint16_t pixel = Colorref565(style.solidColor);
        for (int32_t y = 0; y < surface.height; ++y)
            std::fill_n(surface.Row(y), surface.width, pixel);
        return;
    }
    for (int32_t y = 0; y < surface.height; ++y) {
        // Flips y to the surface's bottom-up order; the solid fill can skip this because its rows
        // are all alike.
        uint16_t* row = surface.Row(surface.height - 1 - y);
        for (int32_t x = 0; x < surface.width; ++x)
            row[x] = BackdropPixelAt(style, x, y, surface.width, surface.height);
    }
}
