// Onion skin: the cycles before and after the current one, ghosted over it
// wherever they differ from it, so an animator sees where the motion comes
// from and goes to. A view's cycles share one mask, so the outline alone
// would show no motion: the ghost is laid wherever the other cycle's pixel
// differs from the current one, and nowhere else.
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

// Lays `ghost` (the other cycle composed as `current` was) into `picture`
// (a copy of `current`, perhaps with a ghost in already): at each pixel
// where the ghost differs from the current cycle, over what the picture
// holds there. All three surfaces are the same size; nothing is done
// otherwise.
void LayGhost(Surface565& picture, const Surface565& current, const Surface565& ghost,
              GhostTint tint);
