// Onion skin: the cycles before and after the current one, ghosted where the
// current frame leaves the backdrop showing, so an animator sees where the
// motion comes from and goes to.
#pragma once

#include <cstdint>

#include "viewer/compose/surface.h"

enum class GhostTint {
    Previous, // toward red
    Next,     // toward green
};

// Share of the ghost in the pixel it is drawn over, in percent.
inline constexpr int32_t kGhostPercent = 30;

// The ghost pixel `ghost` tinted and laid at kGhostPercent over `under`.
uint16_t GhostPixel(uint16_t under, uint16_t ghost, GhostTint tint);

// Lays `ghost` (the other cycle composed over `backdrop`) into `picture` (the
// current cycle over the same backdrop): only at pixels where the picture
// still shows the backdrop and the ghost does not. All three surfaces are the
// same size; nothing is done otherwise.
void LayGhost(Surface565& picture, const Surface565& backdrop, const Surface565& ghost,
              GhostTint tint);
