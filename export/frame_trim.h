// A frame cut to its shown pixels, as sheet packers trim: what is fully
// transparent around it is left out and its place is remembered.
#pragma once

#include "export/rgba_frame.h"
#include "export/sheet_layout.h"

// The smallest rectangle holding every pixel with alpha above 0, copied into
// `out`, and where it lay in `in`. A frame with nothing shown keeps one
// transparent pixel at 0, 0, since engines take no empty frame. False when
// `in` is empty or inconsistent, or memory runs out.
bool TrimToShown(const RgbaFrame& in, RgbaFrame& out, FrameTrim& trim);
