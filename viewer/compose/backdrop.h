// What lies beneath the frame: the grey grid, one solid colour, or a
// checkerboard of 8-pixel squares, always at screen pixels.
#pragma once

#include <cstdint>

#include "viewer/compose/picture_style.h"
#include "viewer/compose/surface.h"

inline constexpr int32_t kCheckerSquare = 8;
inline constexpr uint16_t kCheckerLight565 = 0xC618; // RGB(192, 192, 192)
inline constexpr uint16_t kCheckerDark565 = 0x8410;  // RGB(128, 128, 128)

// A COLORREF reduced to RGB565 by its top bits, as tint colours are.
uint16_t Colorref565(uint32_t color);

// The backdrop's pixel at column x, row yFromTop of a W x H surface (the
// grid's lines depend on the surface size), without drawing anything.
uint16_t BackdropPixelAt(const PictureStyle& style, int32_t x, int32_t yFromTop, int32_t width,
                         int32_t height);

// Fills the whole surface; the grid is FillBackgroundAndGrid's. Does nothing
// to an inconsistent surface.
void FillBackdrop(const PictureStyle& style, Surface565& surface);
