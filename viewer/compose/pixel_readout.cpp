/*
 * Works out what one frame pixel looks like on screen and words it for the status bar.
 * ReadFramePixel locates the current frame in the strip, reads the image word and the mask code at
 * the same spot, and applies the mask rule over the backdrop pixel; ReadoutText then formats that
 * record. An unreadable image pixel is a failure, but an unusable mask is not: it leaves hasCode
 * false and the text says so.
 */
#include "viewer/compose/pixel_readout.h"

#include "viewer/compose/frame_geometry.h"
#include "viewer/compose/mask_layout.h"
#include "viewer/compose/mask_legend.h"
#include "viewer/compose/mask_rules.h"

namespace {

// The code whose rule copies the image pixel, so Image Only goes through ApplyMaskCode like the
// other modes.
inline constexpr uint8_t kCopyCode = 15;

// The image pixel at strip column `column`, row `rowFromBottom`, if it lies
// inside the rows the source describes.
bool ImagePixel(const ImageSource& image, int64_t column, int32_t rowFromBottom, uint16_t* pixel) {
    // The stride test is done in 64 bits and guarantees that both bytes of the last column lie
    // within its row.
    if (!image.bits || column < 0 || column >= image.width || rowFromBottom < 0 ||
        rowFromBottom >= image.height || int64_t{image.stride} < 2 * int64_t{image.width})
        return false;
    // Joining single bytes, low one first, needs no 2-byte alignment of the row.
    const uint8_t* p = image.bits + int64_t{rowFromBottom} * image.stride + 2 * column;
    *pixel = static_cast<uint16_t>(p[0] | p[1] << 8);
    return true;
}

// Repeating the top bits in the low ones maps full scale to full scale: 31 gives 248 + 7 = 255,
// and 16 gives 128 + 4 = 132.
std::string Rgb(uint16_t p) {
    const int r = Red5(p), g = Green6(p), b = Blue5(p);
    return "RGB " + std::to_string(r << 3 | r >> 2) + "," + std::to_string(g << 2 | g >> 4) + "," +
           std::to_string(b << 3 | b >> 2);
}

} // namespace

bool ReadFramePixel(const ComposeInput& input, PictureMode mode, int32_t x, int32_t yFromTop,
                    uint16_t beneath, PixelReadout& out) {
    const FrameGeometry g =
        ComputeFrameGeometry(input.image.width, input.image.height, input.cycles, input.curCycle);
    if (x < 0 || x >= g.fw || yFromTop < 0 || yFromTop >= g.fh)
        return false;
    // Image and mask both store the bottom row first: in a frame 10 rows high, yFromTop 0 is row
    // 9.
    const int32_t rowFromBottom = g.fh - 1 - yFromTop;
    PixelReadout r;
    r.x = x;
    r.y = yFromTop;
    if (!ImagePixel(input.image, g.sx + x, rowFromBottom, &r.image))
        return false;
    MaskLayout mask;
    if (input.mask && LayoutFrameMask(*input.mask, input.cycles, g, mask)) {
        r.hasCode = true;
        r.code = MaskCodeAt(mask, rowFromBottom, x);
    }
    r.copied = mode == PictureMode::ImageOnly;
    if (r.copied)
        r.result = ApplyMaskCode(kCopyCode, r.image, beneath, MakeTintTable(input.colors));
    else if (r.hasCode)
        r.result = ApplyMaskCode(r.code, r.image, beneath, MakeTintTable(input.colors));
    // Assigned last, so a false return leaves the caller's record as it was.
    out = r;
    return true;
}

std::string ReadoutText(const PixelReadout& readout) {
    std::string text = "x " + std::to_string(readout.x) + ", y " + std::to_string(readout.y) +
                       "  " + Rgb(readout.image) + "  ";
    const std::string copied = readout.copied ? ", drawn copied" : "";
    // Without a code the result was computed only for a copied pixel, so otherwise no colour is
    // printed.
    if (!readout.hasCode)
        return readout.copied ? text + "no mask" + copied + "  -> " + Rgb(readout.result)
                              : text + "no mask";
    const MaskCodeEntry& entry = MaskCodeLegend(readout.code);
    return text + "code " + std::to_string(readout.code) + " " + entry.name + copied + "  -> " +
           Rgb(readout.result);
}
