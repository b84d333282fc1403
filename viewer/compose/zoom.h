// Nearest-neighbour zoom of a frame over the backdrop. The backdrop keeps
// its own screen pixels (the grid is never magnified); each zoomed frame
// pixel covers a block of screen pixels and is composed against every
// backdrop pixel it covers by the same mask rules as at 1x.
#pragma once

#include <cstdint>
#include <vector>

#include "viewer/compose/compose.h"
#include "viewer/compose/mask_layout.h"

inline constexpr int32_t kMaxZoom = 16;

// The scale up / down; one of the two is 1 (2x is {2, 1}, 1/3 is {1, 3}).
struct ZoomFactor {
    int32_t up = 1, down = 1;
    friend bool operator==(const ZoomFactor&, const ZoomFactor&) = default;
};

// Percent as the status bar shows it: 200 for 2x, 33 for 1/3.
int32_t ZoomPercent(ZoomFactor zoom);
// The next larger and smaller step: 1/16 ... 1/2, 1, 2 ... 16, held at the ends.
ZoomFactor ZoomIn(ZoomFactor zoom);
ZoomFactor ZoomOut(ZoomFactor zoom);
// A length of the source in zoomed pixels (rounded down below 1x, at least 1
// for a non-empty length).
int64_t ZoomedLength(int32_t length, ZoomFactor zoom);
// The largest integer zoom up to kMaxZoom at which fw x fh fits into
// width x height, or the largest 1/n at which it does when it does not fit at 1x.
ZoomFactor FitZoom(int32_t fw, int32_t fh, int32_t width, int32_t height);

// Where the zoomed frame lies on a width x height surface. A zoomed frame
// smaller than the surface is centred (halves rounded down, as at 1x); a
// larger one is panned by the scroll offset (the zoomed pixel at the
// surface's top-left corner, clamped to the range that keeps it covered).
struct ZoomedPlacement {
    int64_t zoomedWidth = 0, zoomedHeight = 0;
    int32_t scrollX = 0, scrollY = 0; // clamped; from the frame's top-left
    // Visible part: surface column and row from the bottom of its lower-left
    // pixel, its size, and the zoomed frame pixel there (column, row from the bottom).
    int32_t xOff = 0, yOff = 0, width = 0, height = 0;
    int64_t zoomedX = 0, zoomedY = 0;
};
ZoomedPlacement PlaceZoomedFrame(int32_t fw, int32_t fh, ZoomFactor zoom, int32_t surfaceWidth,
                                 int32_t surfaceHeight, int32_t scrollX, int32_t scrollY);

// dst (already made) gets the zoomed pixels of frame `src` starting at
// zoomed column x0 and zoomed row y0 from the bottom. Zoomed pixel (X, Y),
// both counted from the frame's top-left, shows source pixel (X x down / up,
// Y x down / up) from the top-left, so below 1x the first row and column
// are always shown. Pixels that would come from outside `src` are 0. Does
// nothing to an inconsistent dst.
void ZoomPixels565(const ImageSource& src, ZoomFactor zoom, int64_t x0, int64_t y0,
                   Surface565& dst);

// The same for the mask codes of a frame `frameHeight` rows high (its rows
// meet the image's from the bottom), into a 4-bit mask of w x h held in
// `bits`. Codes outside the readable part of `src` are 0.
MaskLayout ZoomMaskCodes(const MaskLayout& src, int32_t frameHeight, ZoomFactor zoom, int64_t x0,
                         int64_t y0, int32_t w, int32_t h, std::vector<uint8_t>& bits);

// Draws the current cycle's frame at `zoom` over what `surface` already
// holds (the backdrop). At 1x the outcomes and pixels are ComposeView's
// after its backdrop: a frame larger than the surface is WindowTooSmall. At
// any other zoom a larger frame is panned instead.
ComposeOutcome ComposeZoomedFrame(const ComposeInput& input, ZoomFactor zoom, int32_t scrollX,
                                  int32_t scrollY, Surface565& surface);

// The backdrop and grid, then ComposeZoomedFrame.
ComposeOutcome ComposeZoomedView(const ComposeInput& input, ZoomFactor zoom, int32_t scrollX,
                                 int32_t scrollY, Surface565& surface);
