/*
 * Turns art pixels into mask codes and turns codes back into exportable RGBA. CodeOfPixel settles
 * a pixel by its layer's code first and by its alpha and colour second, while ExportPixel writes
 * alphas that the same tests read back.
 */
#include "import/mask_rule.h"

#include "export/rgba_frame.h"
#include "import/art.h"

namespace {

bool IsPureBlack(const uint8_t* rgb) {
    return rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
}

} // namespace

uint8_t CodeOfPixel(const uint8_t* rgba, uint8_t layerCode, const MaskRule& rule) {
    if (layerCode != kNoLayerCode)
        return layerCode;
    const uint8_t alpha = rgba[3];
    if (alpha == 0)
        return kCodeLeftOut;
    if (alpha >= rule.opaqueFrom)
        return kCodeCopy;
    return IsPureBlack(rgba) ? kCodeShadow : kCodeBlend;
}

bool IsTintCode(uint8_t code) {
    return code >= kCodeFirstTint && code <= kCodeLastTint;
}

bool CodeShowsImage(uint8_t code) {
    return code == kCodeCopy || code == kCodeBlend || IsTintCode(code);
}

void ExportPixel(uint8_t code, uint16_t pixel, uint8_t rgba[4]) {
    uint8_t rgb[3];
    Widen565(pixel, rgb);
    rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
    if (code == kCodeCopy || code == kCodeBlend) {
        rgba[0] = rgb[0];
        rgba[1] = rgb[1];
        rgba[2] = rgb[2];
        if (code == kCodeBlend && IsPureBlack(rgba))
            rgba[1] = 4;
        rgba[3] = code == kCodeCopy ? 255 : kExportPartialAlpha;
    } else if (code == kCodeShadow) {
        // Alpha 128 is below the default opaqueFrom of 255, so CodeOfPixel takes this black as
        // partial and returns kCodeShadow again.
        rgba[3] = kExportPartialAlpha;
    } else if (IsTintCode(code)) {
        rgba[0] = rgba[1] = rgba[2] = rgb[1];
        rgba[3] = 255;
    }
}
