// From art to members: per view one strip of all cycles side by side, its
// mask codes by the rule (mask_rule.h), every hidden pixel filled from its
// nearest shown neighbours (so JPEG ringing does not leak into the
// silhouette), the strip as JPEG and the codes as a strip-wide 4-bit BMP;
// then what the JPEG did to the pixels the mask shows.
#pragma once

#include <cstdint>
#include <vector>

#include "import/art.h"
#include "import/frame_export.h"
#include "import/mask_rule.h"

struct StripOptions {
    int quality = 95;
    bool fullChroma = true; // 4:4:4: subsampling smears pixel art
    MaskRule rule;
    // Where the codes come from instead of the rule: a mask file given for a
    // one-view sprite (as wide as the strip, or as one frame for every
    // cycle; not owned), or none at all (every pixel copied as the art's
    // colour channels hold it, and no mask member).
    const MaskCodes* givenMask = nullptr;
    bool noMask = false;
};

// What the JPEG did to one view, in 8-bit channel steps, over the channels
// the viewer draws from (all three where the pixel is copied or blended,
// green where it is tinted), both sides taken to RGB565 first as the viewer
// does, so only the JPEG's own error counts.
struct ViewError {
    int32_t largest = 0;
    double mean = 0.0;
    uint64_t channels = 0; // how many were compared
};

struct ViewMembers {
    int32_t width = 0; // cycles x frame width
    int32_t height = 0;
    std::vector<uint8_t> codes; // width x height, top row first
    std::vector<uint8_t> rgb;   // the strip encoded, after the bleed
    std::vector<uint8_t> jpeg;
    std::vector<uint8_t> bmp; // empty: no mask member of our making
    ViewError error;
};

// The strip of view `view` with its codes (no encoding).
void BuildStrip(const Art& art, size_t view, const StripOptions& options, ViewMembers* out);

// Fills every pixel whose code does not show the image, frame by frame, ring
// by ring from the shown ones, each with the mean of its already filled
// 4-neighbours. A frame with no shown pixel is left black.
void BleedEdges(ViewMembers& strip, int32_t frameWidth);

// Every view's members and error; no mask member (bmp empty) when the
// options give no mask or a mask file of their own. False only when the JPEG cannot be read
// back (which would be a fault of ours).
bool EncodeMembers(const Art& art, const StripOptions& options, std::vector<ViewMembers>* views);

// The error of `jpeg` against the strip's pixels where the codes show them.
bool MeasureError(const ViewMembers& strip, const std::vector<uint8_t>& jpeg, ViewError* error);
