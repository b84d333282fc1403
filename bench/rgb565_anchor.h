// The anchors' RGB565 conversion: the plain loop, (R >> 3, G >> 2, B >> 3).
#pragma once

#include <cstddef>
#include <cstdint>

void ConvertBgrRowsTo565(const uint8_t* bgr, size_t bgrStride, uint8_t* out, size_t outStride,
                         int width, int height);
