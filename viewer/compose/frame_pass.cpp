#include "viewer/compose/frame_pass.h"

#include <algorithm>
#include <cstring>

#include "viewer/compose/mask_rules.h"

namespace {

// Pixels handled per step of the fast loop: 16 mask bytes, one vector. A
// fixed count lets the compiler replace the whole step by vector code even
// under its cheapest cost model.
constexpr int32_t kChunk = 32;

uint16_t LoadPixel(const uint8_t* row, int64_t x) {
    uint16_t p; // the image row need not be 2-byte aligned
    std::memcpy(&p, row + 2 * x, sizeof p);
    return p;
}

bool Fits(int64_t start, int64_t extent, int64_t limit) {
    return start >= 0 && extent >= 0 && start + extent <= limit;
}

bool ImageHoldsFrame(const ImageSource& image, const FrameGeometry& g) {
    if (image.width < 0 || image.height < 0 || image.stride < 0 || !image.bits)
        return false;
    if (!Fits(g.sx, g.fw, image.width) || g.fh > image.height)
        return false;
    // Each row holds the whole strip and all rows fit in the address space,
    // so the last byte read, (fh - 1) x stride + 2 x (sx + fw), is inside.
    return image.stride >= 2 * int64_t{image.width} &&
           (image.stride == 0 || image.height <= PTRDIFF_MAX / image.stride);
}

// The per-pixel helpers below are always inlined: a call left in the chunk
// loop would keep the compiler from vectorising it.

[[gnu::always_inline]] inline uint16_t AllOrNothing(bool condition) {
    return condition ? 0xFFFF : 0;
}

// b where m is set, a elsewhere.
[[gnu::always_inline]] inline uint16_t Pick(uint16_t a, uint16_t b, uint16_t m) {
    return a ^ ((a ^ b) & m);
}

// The tint colour of a tint code, chosen by the three bits of its colour
// index rather than by indexing, so vector code needs no lookups. Other codes
// give some colour that the caller masks out.
[[gnu::always_inline]] inline uint16_t TintColorOfCode(uint16_t code,
                                                       const uint16_t colors[kTintColors]) {
    const uint16_t i = code - kFirstTintCode;
    const uint16_t bit0 = AllOrNothing(i & 1), bit1 = AllOrNothing(i & 2);
    const uint16_t bit2 = AllOrNothing(i & 4);
    const uint16_t c01 = Pick(colors[0], colors[1], bit0), c23 = Pick(colors[2], colors[3], bit0);
    const uint16_t c45 = Pick(colors[4], colors[5], bit0), c67 = Pick(colors[6], colors[7], bit0);
    return Pick(Pick(c01, c23, bit1), Pick(c45, c67, bit1), bit2);
}

// (k x channel) / 64 for k <= 64: the product fits in 16 bits, and saying so
// keeps the vector code in 16-bit lanes.
[[gnu::always_inline]] inline uint16_t ScaleChannel(uint16_t k, uint16_t channel) {
    return static_cast<uint16_t>(static_cast<uint16_t>(k * channel) >> 6);
}

// Every rule of the table at once, then the one the code picks.
[[gnu::always_inline]] inline uint16_t SelectPixel(uint16_t s, uint16_t b, uint16_t code,
                                                   const uint16_t colors[kTintColors]) {
    // Mean per channel without carries between channels: the low bit of
    // each channel is cleared before the shift.
    const uint16_t blend = (s & b) + (((s ^ b) & 0xF7DE) >> 1);
    const uint16_t shadow = (b >> 1) & 0x7BEF;
    const uint16_t color = TintColorOfCode(code, colors);
    const uint16_t k = Green6(s) + 1;
    const uint16_t tint =
        static_cast<uint16_t>(ScaleChannel(k, Red5(color)) << 11 |
                              ScaleChannel(k, Green6(color)) << 5 | ScaleChannel(k, Blue5(color)));
    const uint16_t isOpaque = AllOrNothing(code == 15);
    const uint16_t isBlend = AllOrNothing(code == 2);
    const uint16_t isShadow = AllOrNothing(code == 4);
    const uint16_t isTint = AllOrNothing(static_cast<uint16_t>(code - kFirstTintCode) < 8);
    const uint16_t keep = ~(isOpaque | isBlend | isShadow | isTint);
    return (b & keep) | (s & isOpaque) | (blend & isBlend) | (shadow & isShadow) | (tint & isTint);
}

// One step of kChunk pixels through local copies, so nothing may alias.
void ComposeChunk(const uint16_t c[kChunk], const uint8_t* image, uint16_t* surface,
                  const uint16_t colors[kTintColors]) {
    uint16_t s[kChunk], b[kChunk], out[kChunk];
    std::memcpy(s, image, sizeof s);
    std::memcpy(b, surface, sizeof b);
    for (int32_t i = 0; i < kChunk; ++i)
        out[i] = SelectPixel(s[i], b[i], c[i], colors);
    std::memcpy(surface, out, sizeof out);
}

// The codes of one chunk from its kChunk / 2 mask bytes: high nibbles to the
// even pixels, low nibbles to the odd ones.
void UnpackChunkCodes(const uint8_t* bytes, uint16_t c[kChunk]) {
    uint8_t packed[kChunk / 2];
    std::memcpy(packed, bytes, sizeof packed);
    uint16_t high[kChunk / 2], low[kChunk / 2];
    for (int32_t j = 0; j < kChunk / 2; ++j) {
        high[j] = packed[j] >> 4;
        low[j] = packed[j] & 0x0F;
    }
    for (int32_t j = 0; j < kChunk / 2; ++j) {
        c[2 * j] = high[j];
        c[2 * j + 1] = low[j];
    }
}

// All bytes equal to `value`.
bool AllBytesAre(const uint8_t* bytes, uint8_t value) {
    uint8_t any = 0;
    for (int32_t j = 0; j < kChunk / 2; ++j)
        any |= bytes[j] ^ value;
    return any == 0;
}

// The fast loop reads whole mask bytes; a frame whose first column is the
// low nibble of a byte goes code by code.
bool StartsOnByte(const MaskLayout& mask) {
    return mask.first % 2 == 0;
}

struct RowPointers {
    const uint8_t* mask = nullptr;  // null when the mask has no such row
    int32_t maskCodes = 0;          // codes readable straight from the mask row
    const uint8_t* image = nullptr; // frame row in the strip
    uint16_t* surface = nullptr;    // where it lands
};

// Whole chunks of transparent (0x00) or opaque (0xFF) mask bytes, the bulk of
// a sprite's mask, are skipped or copied; every other chunk goes through the
// per-pixel selection.
void ComposeRowChunk(const FramePass& pass, int32_t r, int32_t x, const RowPointers& row,
                     const uint16_t colors[kTintColors]) {
    uint16_t c[kChunk];
    if (x + kChunk <= row.maskCodes) {
        const uint8_t* bytes = row.mask + x / 2;
        if (AllBytesAre(bytes, 0x00))
            return;
        if (AllBytesAre(bytes, 0xFF)) {
            std::memcpy(row.surface + x, row.image + 2 * int64_t{x}, 2 * kChunk);
            return;
        }
        UnpackChunkCodes(bytes, c);
    } else {
        for (int32_t i = 0; i < kChunk; ++i)
            c[i] = MaskCodeAt(pass.mask, r, x + i);
    }
    ComposeChunk(c, row.image + 2 * int64_t{x}, row.surface + x, colors);
}

void ComposeRow(const FramePass& pass, int32_t r, const RowPointers& row,
                const uint16_t colors[kTintColors]) {
    int32_t x = 0;
    for (; x + kChunk <= pass.width; x += kChunk)
        ComposeRowChunk(pass, r, x, row, colors);
    for (; x < pass.width; ++x) {
        const uint16_t code = MaskCodeAt(pass.mask, r, x);
        row.surface[x] = SelectPixel(LoadPixel(row.image, x), row.surface[x], code, colors);
    }
}

} // namespace

bool PlanFramePass(const ImageSource& image, const FrameGeometry& g, Placement at,
                   const Surface565& surface, const MaskLayout& mask, const TintTable& tint,
                   FramePass& pass) {
    pass = FramePass{};
    if (g.fw <= 0 || g.fh <= 0 || !surface.IsConsistent())
        return false;
    if (!Fits(at.xOff, g.fw, surface.width) || !Fits(at.yOff, g.fh, surface.height))
        return false;
    if (!ImageHoldsFrame(image, g))
        return false;
    pass.imageRow = image.bits + 2 * g.sx;
    pass.imageStride = image.stride;
    pass.width = g.fw;
    pass.height = g.fh;
    pass.at = at;
    pass.mask = mask;
    pass.tint = tint;
    return true;
}

void DrawFramePass(const FramePass& pass, Surface565& surface) {
    uint16_t colors[kTintColors];
    for (int i = 0; i < kTintColors; ++i)
        colors[i] = TintColor565(pass.tint, i);
    for (int32_t r = 0; r < pass.height; ++r) {
        RowPointers row;
        if (r < pass.mask.rows && StartsOnByte(pass.mask)) {
            row.mask = pass.mask.bits + r * pass.mask.stride + pass.mask.first / 2;
            row.maskCodes = std::min(pass.mask.columns, pass.width);
        }
        row.image = pass.imageRow + r * pass.imageStride;
        row.surface = surface.Row(pass.at.yOff + r) + pass.at.xOff;
        ComposeRow(pass, r, row, colors);
    }
}

void DrawFramePassByRules(const FramePass& pass, Surface565& surface) {
    for (int32_t r = 0; r < pass.height; ++r) {
        const uint8_t* image = pass.imageRow + r * pass.imageStride;
        uint16_t* row = surface.Row(pass.at.yOff + r) + pass.at.xOff;
        for (int32_t x = 0; x < pass.width; ++x) {
            const uint8_t code = MaskCodeAt(pass.mask, r, x);
            row[x] = ApplyMaskCode(code, LoadPixel(image, x), row[x], pass.tint);
        }
    }
}
