// The rule's inverse: a packed view's frames as art files, so that
// importing them again gives every pixel its mask code back and the image
// within the JPEG's error. A frame is a PNG with alpha (mask_rule.h); a
// sprite that tints is exported as OpenRaster files instead, the same
// picture as the layer "art" with a layer "tint<i>" beside it for every tint
// the frame uses (an opaque grey from the image's green where code 7 + i is).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export_result.h"
#include "export/rgba_frame.h"
#include "import/decoded_strip.h"

// A view's mask codes, top row first.
struct MaskCodes {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> codes;

    uint8_t At(int32_t x, int32_t y) const {
        if (x >= width || y >= height)
            return 0;
        return codes[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
    }
};

// A 4-bit DIB block (a loaded mask) as codes. False for another depth or a
// block too short for its rows.
bool MaskCodesOfBlock(const void* dib, uint64_t size, MaskCodes* mask);

// Every pixel copied: the codes of a view that has no mask.
MaskCodes AllCopied(int32_t width, int32_t height);

// The mask code of frame pixel (x, y) of `cycle`: a mask at least as wide as
// the strip's shown columns gives each cycle its own columns, a narrower one
// is shared by every cycle.
uint8_t CodeInCycle(const MaskCodes& mask, int32_t frameWidth, int32_t cycles, int32_t cycle,
                    int32_t x, int32_t y);

struct ExportedFrame {
    RgbaFrame art;
    std::vector<int> tints;        // the tints the frame uses, 0 to 7
    std::vector<RgbaFrame> layers; // one a tint, in that order
};

// Frame `cycle` of the view (frame width image width / cycles).
bool ExportFrame(const Strip565& image, const MaskCodes& mask, int32_t cycles, int32_t cycle,
                 ExportedFrame* frame);

// True when some pixel of the mask is a tint code.
bool UsesTints(const MaskCodes& mask);

// The PNG of the art alone.
ExportResult EncodeFramePng(const ExportedFrame& frame, std::vector<uint8_t>* bytes);

// An OpenRaster file: mimetype, stack.xml, the layers and mergedimage.png.
ExportResult EncodeFrameOra(const ExportedFrame& frame, std::vector<uint8_t>* bytes);
