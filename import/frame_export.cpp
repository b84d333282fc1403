/*
 * Unpacks a loaded view into frames: a 4-bit mask block becomes one code a pixel, and ExportFrame
 * joins the codes with the strip's colours into RGBA art plus one layer for each tint in use. Both
 * of its passes find codes through CodeInCycle, so art and layers agree on the mask column of a
 * pixel.
 */
#include "import/frame_export.h"

#include <cstring>

#include "import/block_rows.h"
#include "import/mask_rule.h"

namespace {

void SetRgba(RgbaFrame& frame, int32_t x, int32_t y, const uint8_t rgba[4]) {
    std::memcpy(frame.Pixel(x, y), rgba, 4);
}

} // namespace

bool MaskCodesOfBlock(const void* dib, uint64_t size, MaskCodes* mask) {
    BlockRows rows;
    if (!RowsOfBlock(dib, size, 4, &rows))
        return false;
    mask->width = rows.width;
    mask->height = rows.height;
    mask->codes.resize(static_cast<size_t>(rows.width) * static_cast<size_t>(rows.height));
    for (int32_t y = 0; y < rows.height; ++y) {
        const uint8_t* row = rows.Row(y);
        for (int32_t x = 0; x < rows.width; ++x) {
            // Two pixels share a byte, the left one in the high half: 0x4B gives 4 at x = 0 and 11
            // at x = 1.
            const uint8_t byte = row[x / 2];
            mask->codes[static_cast<size_t>(y) * rows.width + x] =
                x % 2 == 0 ? byte >> 4 : byte & 0x0F;
        }
    }
    return true;
}

MaskCodes AllCopied(int32_t width, int32_t height) {
    MaskCodes mask;
    mask.width = width;
    mask.height = height;
    mask.codes.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kCodeCopy);
    return mask;
}

uint8_t CodeInCycle(const MaskCodes& mask, int32_t frameWidth, int32_t cycles, int32_t cycle,
                    int32_t x, int32_t y) {
    // With frames 10 wide and 3 cycles, pixel x = 2 of cycle 1 reads column 12 of a mask 30 wide,
    // but column 2 of a mask 10 wide.
    const int64_t shown = int64_t{frameWidth} * cycles;
    const bool stripWide = mask.width >= shown;
    return mask.At(stripWide ? cycle * frameWidth + x : x, y);
}

bool UsesTints(const MaskCodes& mask) {
    for (const uint8_t code : mask.codes)
        if (IsTintCode(code))
            return true;
    return false;
}

bool ExportFrame(const Strip565& image, const MaskCodes& mask, int32_t cycles, int32_t cycle,
                 ExportedFrame* frame) {
    if (cycles < 1 || cycle < 0 || cycle >= cycles)
        return false;
    // The division drops leftover columns: an image 32 wide in 3 cycles gives frames of 10, and
    // the last 2 columns appear in none.
    const int32_t fw = image.width / cycles;
    *frame = ExportedFrame();
    if (!frame->art.Create(fw, image.height))
        return false;
    bool used[8] = {};
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < fw; ++x) {
            const uint8_t code = CodeInCycle(mask, fw, cycles, cycle, x, y);
            uint8_t rgba[4];
            ExportPixel(code, image.At(cycle * fw + x, y), rgba);
            SetRgba(frame->art, x, y, rgba);
            if (IsTintCode(code))
                used[code - kCodeFirstTint] = true;
        }
    for (int tint = 0; tint < 8; ++tint) {
        if (!used[tint])
            continue;
        frame->tints.push_back(tint);
        frame->layers.emplace_back();
        RgbaFrame& layer = frame->layers.back();
        if (!layer.Create(fw, image.height))
            return false;
        // Copies from the finished art, so this must follow the pass above; pixels with other
        // codes stay as Create left them.
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < fw; ++x)
                if (CodeInCycle(mask, fw, cycles, cycle, x, y) == kCodeFirstTint + tint)
                    std::memcpy(layer.Pixel(x, y), frame->art.Pixel(x, y), 4);
    }
    return true;
}
