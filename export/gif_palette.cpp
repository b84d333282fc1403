/*
 * Turns an RGBA frame into palette indices. IndexFrame first tries IndexExactly, which gives up at
 * the 257th distinct entry, and then falls back to libimagequant through ThresholdAlpha,
 * IndexByQuantiser and TakePalette. Both ways fold everything below the alpha threshold into a
 * single transparent entry.
 */
#include "export/gif_palette.h"

#include <memory>
#include <new>
#include <unordered_map>

#include "export/liq_handles.h"

namespace {

constexpr uint32_t kTransparentKey = 0xFFFFFFFFu; // no opaque colour has this key

// An opaque colour leaves the top byte 0, so it cannot collide with the transparent key: 255, 0,
// 16 gives 0x00FF0010. All pixels below the threshold share one key, whatever their colour.
uint32_t KeyOf(const uint8_t* p) {
    return p[3] < kGifAlphaThreshold ? kTransparentKey
                                     : uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

// Colours in order of first appearance; false once there are too many.
bool IndexExactly(const RgbaFrame& frame, IndexedFrame& out) {
    std::unordered_map<uint32_t, uint8_t> index;
    out.indices.resize(static_cast<size_t>(frame.width) * frame.height);
    for (size_t i = 0; i < out.indices.size(); ++i) {
        const uint8_t* p = frame.pixels.data() + 4 * i;
        const uint32_t key = KeyOf(p);
        auto found = index.find(key);
        if (found == index.end()) {
            // Tested only when a new key turns up, so exactly 256 entries still pass, the
            // transparent one included. It also keeps the new entry number within 0 to 255, which
            // fits the byte.
            if (index.size() == kGifMaxColors)
                return false;
            const auto entry = static_cast<uint8_t>(index.size());
            found = index.emplace(key, entry).first;
            if (key == kTransparentKey) {
                out.transparentIndex = entry;
                out.palette.push_back({0, 0, 0});
            } else {
                out.palette.push_back({p[0], p[1], p[2]});
            }
        }
        out.indices[i] = found->second;
    }
    out.exact = true;
    return true;
}

// Alpha made all-or-nothing first, so the quantiser spends no entries on
// partial transparency that GIF cannot show.
std::vector<uint8_t> ThresholdAlpha(const RgbaFrame& frame) {
    // Works on a copy, as the caller's frame must not change. Clearing the colour of hidden pixels
    // makes them all alike to the quantiser.
    std::vector<uint8_t> rgba = frame.pixels;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i + 3] < kGifAlphaThreshold)
            rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 0;
        else
            rgba[i + 3] = 255;
    }
    return rgba;
}

// Palette entries that are mostly transparent all become the one
// transparent entry.
void TakePalette(const liq_palette& palette, IndexedFrame& out) {
    // Maps the quantiser's numbering to the final one. Entries A, clear, B, clear become 0, 1, 2,
    // 1 with a palette of three. Numbers come from the palette's size, so it must be empty on
    // entry.
    std::vector<uint8_t> remap(palette.count);
    for (unsigned i = 0; i < palette.count; ++i) {
        const liq_color& c = palette.entries[i];
        if (c.a < kGifAlphaThreshold && out.transparentIndex >= 0) {
            remap[i] = static_cast<uint8_t>(out.transparentIndex);
            continue;
        }
        remap[i] = static_cast<uint8_t>(out.palette.size());
        if (c.a < kGifAlphaThreshold) {
            out.transparentIndex = remap[i];
            out.palette.push_back({0, 0, 0});
        } else {
            out.palette.push_back({c.r, c.g, c.b});
        }
    }
    for (uint8_t& index : out.indices)
        index = remap[index];
}

ExportResult IndexByQuantiser(const RgbaFrame& frame, IndexedFrame& out) {
    // libimagequant reads these pixels without copying them, so the buffer has to outlive the
    // image; being declared first, it is destroyed last.
    const std::vector<uint8_t> rgba = ThresholdAlpha(frame);
    LiqPtr<liq_attr> attr(liq_attr_create());
    if (!attr || liq_set_max_colors(attr.get(), kGifMaxColors) != LIQ_OK)
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    LiqPtr<liq_image> image(
        liq_image_create_rgba(attr.get(), rgba.data(), frame.width, frame.height, 0));
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
        return ExportResult::Fail(ExportStatus::EncoderFailed);
    LiqPtr<liq_result> result(raw);
    // No dithering: it would make still parts of an animation shimmer.
    liq_set_dithering_level(result.get(), 0);
    out.indices.assign(rgba.size() / 4, 0);
    if (liq_write_remapped_image(result.get(), image.get(), out.indices.data(),
                                 out.indices.size()) != LIQ_OK)
        return ExportResult::Fail(ExportStatus::EncoderFailed);
    // Fetched after remapping, which may still adjust the palette. It belongs to the result, so
    // its colours are copied out before the result is freed.
    TakePalette(*liq_get_palette(result.get()), out);
    return {};
}

} // namespace

ExportResult IndexFrame(const RgbaFrame& frame, IndexedFrame& out) {
    out = IndexedFrame{};
    if (!frame.IsConsistent() || frame.width == 0 || frame.height == 0)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    try {
        if (IndexExactly(frame, out))
            return {};
        // The failed exact attempt leaves 256 palette entries and perhaps a transparent index
        // behind, which would shift TakePalette's numbering.
        out = IndexedFrame{};
        return IndexByQuantiser(frame, out);
    } catch (const std::bad_alloc&) {
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    }
}
