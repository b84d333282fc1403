/*
 * Fills the table ApplyMaskCode indexes, so an entry's position is its code.
 */
#include "viewer/compose/mask_rules.h"

const std::array<PixelRule, kMaskCodes> kMaskRules = {
    KeepSurface, KeepSurface, HalfBlend, KeepSurface, Shadow,  KeepSurface, KeepSurface, Tint<0>,
    Tint<1>,     Tint<2>,     Tint<3>,   Tint<4>,     Tint<5>, Tint<6>,     Tint<7>,     Opaque,
};
