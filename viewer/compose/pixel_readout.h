// What the status bar says about the frame pixel under the pointer: where it
// is, the image's colour, its mask code and rule, and the colour the window's
// rules make of it over the pixel beneath.
#pragma once

#include <cstdint>
#include <string>

#include "viewer/compose/compose.h"
#include "viewer/compose/picture_style.h"

struct PixelReadout {
    int32_t x = 0, y = 0; // frame column, frame row counted from the top
    uint16_t image = 0;   // the image's RGB565 pixel
    bool hasCode = false; // false: the view has no mask (and the mode needs one)
    uint8_t code = 0;     // the mask's code, also in ImageOnly mode
    bool copied = false;  // ImageOnly: drawn copied whatever the code says
    uint16_t result = 0;  // the rule applied over `beneath` (the image when copied)
};

// Reads frame pixel (x, yFromTop) of the input's current frame. `beneath` is
// the backdrop pixel under it on screen. False outside the frame or when the
// pixel cannot be read safely from the image.
bool ReadFramePixel(const ComposeInput& input, PictureMode mode, int32_t x, int32_t yFromTop,
                    uint16_t beneath, PixelReadout& out);

// "x 3, y 7  RGB 255,0,0  code 7 tint 0  -> RGB 132,0,0" (the code's name is
// its rule; the legend says what each does),
// channels widened to 8 bits by bit replication; "no mask" in place of the
// code and result when there is none. Image Only names the real code and
// says it is drawn copied: "code 4 shadow, drawn copied  -> RGB ...".
std::string ReadoutText(const PixelReadout& readout);
