// The document window's picture in any style: the plain picture, the mask
// inspector or the image alone, over the grid, a solid colour or a
// checkerboard. The default style gives exactly ComposeView's pixels.
#pragma once

#include "viewer/compose/compose.h"
#include "viewer/compose/frame_geometry.h"
#include "viewer/compose/picture_style.h"

// Draws the current frame over what `surface` already holds, its bottom-left
// pixel at `at`: through the mask, in the inspector's false colours, or
// copied whole. NoMask when the mode needs a mask the input lacks (ImageOnly
// never does); a frame that cannot be read safely is left out (Drawn).
ComposeOutcome DrawStyledFrame(const ComposeInput& input, const PictureStyle& style, Placement at,
                               Surface565& surface);

// The whole picture: backdrop, then the frame centred, with ComposeView's
// outcomes in its order (NothingDrawn, WindowTooSmall, NoMask, Drawn).
ComposeOutcome ComposeStyledView(const ComposeInput& input, const PictureStyle& style,
                                 Surface565& surface);
