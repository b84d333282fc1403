// The picture straight from the rules: fill, grid lines as a pen draws them,
// then every frame pixel through the mask code table. Slow and plain on
// purpose; the compositing unit's fast pass must give the same pixels.
#include "fuzz/checks/compose_scene.h"

#include "fuzz/checks/invariants.h"

namespace {

constexpr uint16_t kBackground = 0x528A;
constexpr uint16_t kGridLine = 0x9CD3;

struct Tint {
    int r5[8], g6[8], b5[8];
};

Tint MakeTint(const uint32_t colors[8]) {
    Tint t;
    for (int i = 0; i < 8; ++i) {
        t.r5[i] = (colors[i] & 0xFF) >> 3;
        t.g6[i] = ((colors[i] >> 8) & 0xFF) >> 2;
        t.b5[i] = ((colors[i] >> 16) & 0xFF) >> 3;
    }
    return t;
}

uint16_t ApplyCode(int code, uint16_t s, uint16_t b, const Tint& t) {
    int sR = s >> 11, sG = (s >> 5) & 0x3F, sB = s & 0x1F;
    int bR = b >> 11, bG = (b >> 5) & 0x3F, bB = b & 0x1F;
    if (code == 2)
        return static_cast<uint16_t>(((sR + bR) >> 1) << 11 | ((sG + bG) >> 1) << 5 |
                                     ((sB + bB) >> 1));
    if (code == 4)
        return static_cast<uint16_t>((b >> 1) & 0x7BEF);
    if (code >= 7 && code <= 14) {
        int i = code - 7, k = sG + 1;
        return static_cast<uint16_t>(((k * t.r5[i]) >> 6) << 11 | ((k * t.g6[i]) >> 6) << 5 |
                                     ((k * t.b5[i]) >> 6));
    }
    return code == 15 ? s : b;
}

// Pixels top row first, W per row.
void DrawBackdrop(int32_t w, int32_t h, std::vector<uint16_t>& px) {
    px.assign(static_cast<size_t>(w) * h, kBackground);
    for (int32_t x = 5; x < w - 4; x += 10)
        for (int32_t y = 0; y < h - 1; ++y)
            px[static_cast<size_t>(y) * w + x] = kGridLine;
    for (int32_t y = 5; y < h - 4; y += 10)
        for (int32_t x = 0; x < w - 1; ++x)
            px[static_cast<size_t>(y) * w + x] = kGridLine;
}

// Mask code of mask column x in mask row r (storage order); 0 outside it.
int MaskCode(const MaskSource& mask, int32_t r, int64_t x) {
    if (x >= mask.width || r >= mask.height)
        return 0;
    uint64_t stride = RowStride(static_cast<uint64_t>(mask.width), 4);
    uint8_t byte = mask.bits[stride * r + x / 2];
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// The mask column drawn at frame column 0: a mask as wide as the whole strip
// holds one frame's codes per cycle; a narrower one is shared by all cycles.
int64_t FirstMaskColumn(const MaskSource& mask, int32_t cycles, int32_t fw, int64_t sx) {
    bool wholeStrip = cycles > 1 && fw > 0 && int64_t{mask.width} >= int64_t{cycles} * fw;
    return wholeStrip && sx > 0 ? sx : 0;
}

void DrawFrame(const ComposeScene& scene, int32_t fw, int32_t fh, std::vector<uint16_t>& px) {
    const ComposeInput& in = scene.input;
    int32_t w = scene.surfaceWidth, h = scene.surfaceHeight;
    int32_t xOff = (w - fw) / 2, yOff = (h - fh) / 2;
    int64_t sx = static_cast<int64_t>(fw) * in.curCycle;
    int64_t maskX = FirstMaskColumn(*in.mask, in.cycles, fw, sx);
    Tint tint = MakeTint(in.colors);
    for (int32_t r = 0; r < fh; ++r) { // storage order: r = 0 is the bottom row
        const uint8_t* imageRow = in.image.bits + static_cast<int64_t>(in.image.stride) * r;
        size_t outRow = static_cast<size_t>(h - 1 - (yOff + r)) * w + xOff;
        for (int32_t x = 0; x < fw; ++x) {
            uint16_t s = LoadU16(imageRow, 2 * static_cast<size_t>(sx + fw), 2 * (sx + x));
            uint16_t& out = px[outRow + x];
            out = ApplyCode(MaskCode(*in.mask, r, maskX + x), s, out, tint);
        }
    }
}

} // namespace

ComposeOutcome ReferenceCompose(const ComposeScene& scene, std::vector<uint16_t>& pixelsFromTop) {
    const ComposeInput& in = scene.input;
    if (in.cycles <= 0)
        return ComposeOutcome::NothingDrawn;
    DrawBackdrop(scene.surfaceWidth, scene.surfaceHeight, pixelsFromTop);
    int32_t fw = in.image.width / in.cycles, fh = in.image.height;
    if (fw > scene.surfaceWidth || fh > scene.surfaceHeight)
        return ComposeOutcome::WindowTooSmall;
    if (!in.mask || in.mask->bitCount != 4)
        return ComposeOutcome::NoMask;
    DrawFrame(scene, fw, fh, pixelsFromTop);
    return ComposeOutcome::Drawn;
}
