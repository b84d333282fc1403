// What a paint of a sprite document hands to the compositing unit: a frame
// of the document's sprite, made the way export makes it, with the
// document's colours. Its mask stays locked while the frame lives.
#pragma once

#include "export/sprite_frame.h"
#include "viewer/tyx_doc.h"

// View `view`, cycle `cycle` (an empty strip and no mask for a view the
// document does not hold).
SpriteFrame FrameOf(const CTyxDoc& doc, int32_t view, int32_t cycle);
// The current view and cycle.
SpriteFrame CurrentFrameOf(const CTyxDoc& doc);
