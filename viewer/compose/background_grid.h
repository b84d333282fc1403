// The backdrop every picture is drawn over: a grey fill and a lighter grid of
// one-pixel lines every 10 pixels, the first at 5.
#pragma once

#include <cstdint>

#include "viewer/compose/surface.h"

inline constexpr uint16_t kBackground565 = 0x528A; // RGB(80, 80, 80)
inline constexpr uint16_t kGrid565 = 0x9CD3;       // RGB(152, 152, 152)
inline constexpr int32_t kGridFirstLine = 5;
inline constexpr int32_t kGridSpacing = 10;

// Fills the whole surface with the background and draws the grid as a pen
// would: vertical lines at x = 5, 15, ... while x < W - 4, covering rows 0 to
// H - 2 from the top; horizontal lines at y = 5, 15, ... from the top edge
// while y < H - 4, covering columns 0 to W - 2 (a line's end point is not
// drawn). Row padding is zeroed. Does nothing to an inconsistent surface.
void FillBackgroundAndGrid(Surface565& surface);
