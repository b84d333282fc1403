/*
 * Merges a stack of layers into one picture in two passes. FlattenLayers first blends the visible
 * ordinary layers with Over, then lets ApplyCodeLayer write the visible code layers into the code
 * array. The order matters, because tint layers replace the green of the blended result.
 */
#include "import/layer_stack.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

std::string Folded(const std::string& name) {
    const size_t first = name.find_first_not_of(" \t");
    const size_t last = name.find_last_not_of(" \t");
    std::string out = first == std::string::npos ? "" : name.substr(first, last - first + 1);
    // The cast matters for non-ASCII names: tolower is undefined for most negative char values.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Straight-alpha "over" of one pixel at `opacity`.
void Over(uint8_t* dst, const uint8_t* src, double opacity) {
    // Returning at zero also keeps the division by oa below valid. White at opacity 0.5 over
    // opaque black gives oa = 1 and v = 127.5, stored as 128.
    const double sa = src[3] / 255.0 * opacity;
    if (sa <= 0.0)
        return;
    const double da = dst[3] / 255.0;
    const double oa = sa + da * (1.0 - sa);
    for (int c = 0; c < 3; ++c) {
        const double v = (src[c] * sa + dst[c] * da * (1.0 - sa)) / oa;
        dst[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
    }
    dst[3] = static_cast<uint8_t>(std::lround(oa * 255.0));
}

// Visits transparent pixels too, so the visitor must check alpha itself. Positions are summed in
// 64 bits, as a far offset plus an index could overflow 32.
template <typename Visit>
void ForEachCovered(const Picture& out, const ArtLayer& layer, Visit visit) {
    const Picture& p = layer.pixels;
    for (int32_t ly = 0; ly < p.height; ++ly) {
        const int64_t y = int64_t{layer.y} + ly;
        if (y < 0 || y >= out.height)
            continue;
        for (int32_t lx = 0; lx < p.width; ++lx) {
            const int64_t x = int64_t{layer.x} + lx;
            if (x >= 0 && x < out.width)
                visit(static_cast<int32_t>(x), static_cast<int32_t>(y), p.Pixel(lx, ly));
        }
    }
}

// Any alpha above zero sets the code in full, with no blending. Layers arrive bottom first, so the
// last write wins.
void ApplyCodeLayer(Picture& out, const ArtLayer& layer, uint8_t code) {
    ForEachCovered(out, layer, [&](int32_t x, int32_t y, const uint8_t* src) {
        if (src[3] == 0 || layer.opacity <= 0.0)
            return;
        out.codes[static_cast<size_t>(y) * out.width + x] = code;
        // Red, blue and alpha stay as flattened.
        if (code >= 7)
            out.Pixel(x, y)[1] = Brightness(src);
    });
}

} // namespace

uint8_t CodeOfLayerName(const std::string& name) {
    const std::string folded = Folded(name);
    if (folded == "shadow")
        return 4;
    // The exact length turns away "tint" and "tint10"; "tint3" gives 7 + 3 = 10.
    if (folded.size() == 5 && folded.rfind("tint", 0) == 0 && folded[4] >= '0' && folded[4] <= '7')
        return static_cast<uint8_t>(7 + (folded[4] - '0'));
    return kNoLayerCode;
}

// The 128 rounds to nearest: (200, 100, 50) sums to 31978 and gives 124.
uint8_t Brightness(const uint8_t* rgb) {
    // Weights that add up to 256, so a grey pixel gives its own value.
    return static_cast<uint8_t>((rgb[0] * 77 + rgb[1] * 150 + rgb[2] * 29 + 128) >> 8);
}

Picture FlattenLayers(int32_t width, int32_t height, const std::vector<ArtLayer>& layers) {
    Picture out;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    bool anyCode = false;
    for (const ArtLayer& layer : layers) {
        if (!layer.visible)
            continue;
        if (CodeOfLayerName(layer.name) != kNoLayerCode) {
            anyCode = true;
            continue;
        }
        ForEachCovered(out, layer, [&](int32_t x, int32_t y, const uint8_t* src) {
            Over(out.Pixel(x, y), src, layer.opacity);
        });
    }
    // The code array stays empty when no visible layer carries a code.
    if (!anyCode)
        return out;
    out.codes.assign(static_cast<size_t>(width) * height, kNoLayerCode);
    for (const ArtLayer& layer : layers)
        if (layer.visible && CodeOfLayerName(layer.name) != kNoLayerCode)
            ApplyCodeLayer(out, layer, CodeOfLayerName(layer.name));
    return out;
}
