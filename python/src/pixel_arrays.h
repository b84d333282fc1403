// Pictures of the logic layers as numpy arrays, top row first.
#pragma once

#include <pybind11/numpy.h>

#include "export/rgba_frame.h"
#include "platform/memory_block.h"

// An RGB565 DIB block as (h, w, 3) uint8, each channel widened to 8 bits.
pybind11::array_t<uint8_t> ImageArrayOf(MemHandle image);

// A 4-bit DIB block as (h, w) uint8 mask codes; None for no block or another
// bit count.
pybind11::object MaskArrayOf(MemHandle mask);

// The frame as (h, w, 4) uint8; the array takes over the pixels, no copy.
pybind11::array_t<uint8_t> RgbaArrayOf(RgbaFrame&& frame);
