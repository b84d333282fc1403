// A window's options as the compositing unit's picture style, and the
// backdrop pixel beneath a point of the window.
#pragma once

#include "viewer/compose/picture_style.h"
#include "viewer/view_options.h"

PictureStyle StyleOf(const ViewOptions& options);
