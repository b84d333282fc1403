// How one document window shows its sprite, beyond the document's current
// view, cycle and colours: zoom and scroll, playback, the all-views mode,
// and what the picture is made of. A new window's defaults show exactly the
// plain picture: 1x, stopped, one view, the grid backdrop.
#pragma once

#include <cstdint>

#include "viewer/compose/playback_schedule.h"
#include "viewer/compose/zoom.h"

enum class ViewMode {
    Normal,        // the frame as its mask says
    MaskInspector, // the mask codes themselves
    ImageOnly,     // the frame's pixels without the mask
};

enum class ViewBackground {
    Grid,  // the grey grid
    Solid, // backgroundColor everywhere
    Checkerboard,
};

struct ViewOptions {
    ZoomFactor zoom;  // the chosen zoom, used unless fit is on
    bool fit = false; // zoom follows the window (FitZoom of the frame)
    // Zoomed pixel at the window's top-left corner when the zoomed frame is
    // larger than the window (clamped when the picture is made).
    int32_t scrollX = 0, scrollY = 0;

    bool playing = false;
    int32_t fps = kDefaultFps;
    PlaybackMode playback = PlaybackMode::Loop;

    bool allViews = false;  // every view side by side
    bool onionSkin = false; // the previous and next cycles ghosted under this one

    ViewMode mode = ViewMode::Normal;
    ViewBackground background = ViewBackground::Grid;
    uint32_t backgroundColor = 0x00505050; // COLORREF 0x00BBGGRR, for Solid
    bool showTileAnchor = false;           // drawn over the picture at screen pixels
    bool showLegend = true;                // the mask inspector's legend of the codes
};
