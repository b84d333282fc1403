// Python values for the looks of a picture (tint colours, background, zoom)
// and the packer's scale, checked with clear ValueErrors.
#pragma once

#include <cstdint>

#include <pybind11/pybind11.h>

#include "export/sheet_layout.h"
#include "export/sprite_export.h"

// A colour as "#RRGGBB" (the '#' may be left out) or an (r, g, b) sequence of
// 0..255, as a COLORREF.
uint32_t ColorRefOf(const pybind11::handle& color);

// None, or up to eight colours (a sequence, or a dict from tint index 0..7).
void ReadTintColors(const pybind11::handle& colors, uint32_t out[kTintColors]);

// "grid", "none", or a colour.
Background BackgroundOf(const pybind11::handle& background);

SpriteLook LookOf(const pybind11::handle& colors, const pybind11::handle& background, int32_t zoom);

// "closeup", "indoors", "outdoors" or "area" -> index into ScaleFlags.
int32_t ScaleIndexOf(const std::string& scale);

// "grid" or "packed".
SheetLayout SheetLayoutOf(const std::string& layout);
