/*
 * Cuts a frame down to its visible pixels: ShownBox finds the bounds, and TrimToShown copies that
 * rectangle row by row and records its place.
 */
#include "export/frame_trim.h"

#include <algorithm>
#include <cstring>

namespace {

struct Box {
    int32_t left, top, right, bottom; // right and bottom one past the last shown pixel
};

Box ShownBox(const RgbaFrame& frame) {
    // Starts inside out, so the first shown pixel sets all four sides. Shown pixels at (3, 2) and
    // (5, 4) give 3, 2, 6, 5, a 3 x 3 box.
    Box box{frame.width, frame.height, 0, 0};
    for (int32_t y = 0; y < frame.height; ++y)
        for (int32_t x = 0; x < frame.width; ++x)
            if (frame.Pixel(x, y)[3] != 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    // Any shown pixel makes right at least 1, so 0 means none was found.
    if (box.right == 0)
        return {0, 0, 1, 1};
    return box;
}

} // namespace

bool TrimToShown(const RgbaFrame& in, RgbaFrame& out, FrameTrim& trim) {
    if (!in.IsConsistent() || in.width == 0 || in.height == 0)
        return false;
    const Box box = ShownBox(in);
    RgbaFrame cut;
    if (!cut.Create(box.right - box.left, box.bottom - box.top))
        return false;
    for (int32_t y = 0; y < cut.height; ++y)
        std::memcpy(cut.Pixel(0, y), in.Pixel(box.left, box.top + y),
                    4 * static_cast<size_t>(cut.width));
    if (cut.Pixel(0, 0)[3] == 0) // nothing shown: a clean transparent pixel
        std::memset(cut.Pixel(0, 0), 0, 4);
    // The size of `in` is read before `out` is replaced, so both may be the same frame.
    trim = {box.left, box.top, in.width, in.height};
    out = std::move(cut);
    return true;
}
