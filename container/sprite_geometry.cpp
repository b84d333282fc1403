/*
 * Checks the view count before writing anything, so a rejected geometry keeps even its
 * non-positive `cycles`.
 */
#include "container/sprite_geometry.h"

#include "container/format.h"

TyxResult CorrectGeometry(SpriteGeometry* geometry) {
    if (geometry->views < 0 || geometry->views > kTyxMaxViews)
        return E_INVALIDARG;
    if (geometry->views == 0)
        geometry->views = 1;
    if (geometry->cycles <= 0)
        geometry->cycles = 1;
    return S_OK;
}
