/*
 * Turns an RGBA frame into palette entries and one index per pixel, then encodes them as an
 * indexed PNG. PaletteOf tries IndexExactly first and falls back on IndexByQuantiser when the
 * frame has too many colours. WritePalettePng passes the palette to EncodePalette through a
 * PngWriter, whose state afterwards tells a refused write from any other libpng error.
 */
#include "export/palette_png.h"

#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

#include "export/liq_handles.h"
#include "export/png_io.h"

namespace {

// The key's value depends on the machine's byte order, which does not matter because keys are only
// hashed and compared for equality. The copy avoids a misaligned read.
uint32_t KeyOf(const uint8_t* p) {
    uint32_t key;
    std::memcpy(&key, p, 4);
    return key;
}

bool IndexExactly(const RgbaFrame& frame, int maxColors, RgbaPalette& out) {
    std::unordered_map<uint32_t, uint8_t> index;
    out.indices.resize(static_cast<size_t>(frame.width) * frame.height);
    for (size_t i = 0; i < out.indices.size(); ++i) {
        const uint8_t* p = frame.pixels.data() + 4 * i;
        auto found = index.find(KeyOf(p));
        if (found == index.end()) {
            // Tested before the insert, so the highest index is maxColors - 1, at most 255, and
            // fits in uint8_t.
            if (static_cast<int>(index.size()) == maxColors)
                return false;
            // The size is taken before the insert, so a new colour's index is its position in
            // `entries`.
            found = index.emplace(KeyOf(p), static_cast<uint8_t>(index.size())).first;
            out.entries.push_back({p[0], p[1], p[2], p[3]});
        }
        out.indices[i] = found->second;
    }
    out.exact = true;
    return true;
}

ExportResult IndexByQuantiser(const RgbaFrame& frame, int maxColors, RgbaPalette& out) {
    LiqPtr<liq_attr> attr(liq_attr_create());
    if (!attr || liq_set_max_colors(attr.get(), maxColors) != LIQ_OK)
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    // libimagequant reads the frame's pixels in place instead of copying them, so the frame must
    // outlive `image`. Gamma 0 selects the library's default.
    LiqPtr<liq_image> image(
        liq_image_create_rgba(attr.get(), frame.pixels.data(), frame.width, frame.height, 0));
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
        return ExportResult::Fail(ExportStatus::EncoderFailed);
    LiqPtr<liq_result> result(raw);
    out.indices.assign(frame.pixels.size() / 4, 0);
    if (liq_write_remapped_image(result.get(), image.get(), out.indices.data(),
                                 out.indices.size()) != LIQ_OK)
        return ExportResult::Fail(ExportStatus::EncoderFailed);
    // Fetched after the remapping, which may still adjust the colours. The palette belongs to
    // `result`, so its entries are copied out.
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        out.entries.push_back({c.r, c.g, c.b, c.a});
    }
    return {};
}

bool EncodePalette(png_structp png, png_infop info, const RgbaFrame& frame,
                   const RgbaPalette* palette) {
    // A libpng error below jumps back here and makes this return false. The jump runs no
    // destructors, so keep objects that own memory out of this function.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_color colors[kMaxPaletteColors];
    png_byte alphas[kMaxPaletteColors];
    const int count = static_cast<int>(palette->entries.size());
    bool anyAlpha = false;
    for (int i = 0; i < count; ++i) {
        const std::array<uint8_t, 4>& e = palette->entries[static_cast<size_t>(i)];
        colors[i] = {e[0], e[1], e[2]};
        alphas[i] = e[3];
        anyAlpha = anyAlpha || e[3] != 255;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
                 static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colors, count);
    // Without tRNS every entry reads as opaque, so the chunk is left out when no entry needs it.
    if (anyAlpha)
        png_set_tRNS(png, info, alphas, count, nullptr);
    png_write_info(png, info);
    for (int32_t y = 0; y < frame.height; ++y)
        png_write_row(png, palette->indices.data() + static_cast<size_t>(y) * frame.width);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

ExportResult PaletteOf(const RgbaFrame& frame, int maxColors, RgbaPalette& out) {
    out = RgbaPalette{};
    if (!frame.IsConsistent() || frame.width == 0 || frame.height == 0 || maxColors < 2 ||
        maxColors > kMaxPaletteColors)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    try {
        if (IndexExactly(frame, maxColors, out))
            return {};
        // Drops what the exact attempt left behind: the quantiser appends to `entries`, and old
        // colours in front would shift them away from their indices.
        out = RgbaPalette{};
        return IndexByQuantiser(frame, maxColors, out);
    } catch (const std::bad_alloc&) {
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    }
}

ExportResult WritePalettePng(const RgbaFrame& frame, int maxColors, ByteSink& sink, bool* exact) {
    RgbaPalette palette;
    if (ExportResult r = PaletteOf(frame, maxColors, palette); !r.ok())
        return r;
    if (exact)
        *exact = palette.exact;
    PngWriter w(sink);
    if (!w.info)
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    if (EncodePalette(w.png, w.info, frame, &palette))
        return {};
    return ExportResult::Fail(w.state.failed ? ExportStatus::WriteFailed
                                             : ExportStatus::EncoderFailed);
}
