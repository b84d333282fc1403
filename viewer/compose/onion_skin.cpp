/*
 * Lays a ghost surface over a picture, tinted red or green, wherever it differs from the current
 * surface. Pixels are split into channels, tinted, mixed with what lies beneath and joined again.
 * The picture changes in place, so a second ghost mixes over the first and call order matters
 * where they overlap.
 */
#include "viewer/compose/onion_skin.h"

namespace {

struct Rgb565 {
    int32_t r = 0, g = 0, b = 0; // 5, 6 and 5 bits
};

Rgb565 Split(uint16_t p) {
    return {p >> 11, (p >> 5) & 0x3F, p & 0x1F};
}

uint16_t Join(Rgb565 c) {
    return uint16_t(c.r << 11 | c.g << 5 | c.b);
}

// Half way from the ghost's colour to full red or full green.
Rgb565 Tinted(Rgb565 c, GhostTint tint) {
    const Rgb565 toward = tint == GhostTint::Previous ? Rgb565{0x1F, 0, 0} : Rgb565{0, 0x3F, 0};
    // For Previous, red 10 becomes (10 + 31) / 2 = 20 and green 20 becomes 10.
    return {(c.r + toward.r) / 2, (c.g + toward.g) / 2, (c.b + toward.b) / 2};
}

int32_t Mix(int32_t under, int32_t over) {
    // The weights sum to 100; adding 50 rounds to nearest.
    return (under * (100 - kGhostPercent) + over * kGhostPercent + 50) / 100;
}

bool SameSize(const Surface565& a, const Surface565& b) {
    return a.width == b.width && a.height == b.height && a.IsConsistent() && b.IsConsistent();
}

} // namespace

uint16_t GhostPixel(uint16_t under, uint16_t ghost, GhostTint tint) {
    const Rgb565 u = Split(under);
    const Rgb565 g = Tinted(Split(ghost), tint);
    return Join({Mix(u.r, g.r), Mix(u.g, g.g), Mix(u.b, g.b)});
}

void LayGhost(Surface565& picture, const Surface565& current, const Surface565& ghost,
              GhostTint tint) {
    // Equal sizes let one row and column index serve all three surfaces.
    if (!SameSize(picture, current) || !SameSize(picture, ghost))
        return;
    for (int32_t row = 0; row < picture.height; ++row) {
        uint16_t* out = picture.Row(row);
        const uint16_t* now = current.Row(row);
        const uint16_t* other = ghost.Row(row);
        for (int32_t x = 0; x < picture.width; ++x)
            if (other[x] != now[x])
                out[x] = GhostPixel(out[x], other[x], tint);
    }
}
