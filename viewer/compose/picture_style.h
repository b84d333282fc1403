// How a document window draws its picture beyond the default: what the
// frame shows and what lies beneath it. The default style is the plain
// picture over the grey grid.
#pragma once

#include <cstdint>

enum class PictureMode {
    Normal,        // the frame through its mask
    MaskInspector, // each frame pixel in the false colour of its mask code
    ImageOnly,     // every frame pixel copied, the mask not read
};

enum class BackdropKind { Grid, Solid, Checkerboard };

struct PictureStyle {
    PictureMode mode = PictureMode::Normal;
    BackdropKind backdrop = BackdropKind::Grid;
    uint32_t solidColor = 0; // Solid: COLORREF 0x00BBGGRR, reduced like a tint colour
};
