// Picture files made by this system: a finished RGB565 surface as BMP or
// PNG, and 4-bit mask BMPs of member files. (JPEG strips are encoded by the
// image layer, image/jpeg_encoder.h, where libjpeg lives.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/compose/surface.h"

// The surface itself: a 16-bit BI_BITFIELDS bottom-up BMP (masks 0xF800,
// 0x07E0, 0x001F). False with a reason; a partly written file is removed.
bool WriteSurfaceBmp(const Surface565& surface, const std::string& path, std::string* error);

// 8-bit RGB PNG, each channel widened by bit replication.
bool WriteSurfacePng(const Surface565& surface, const std::string& path, std::string* error);

// r8 = r5 << 3 | r5 >> 2, g8 = g6 << 2 | g6 >> 4, b8 = b5 << 3 | b5 >> 2.
void WidenRgb565(uint16_t pixel, uint8_t rgb[3]);

// An uncompressed bottom-up 4-bit BMP with a 40-byte info header and 16 grey
// colour entries. `codes` gives one code per pixel, top row first (only the
// low 4 bits count).
std::vector<uint8_t> EncodeMaskBmp(int width, int height, const std::vector<uint8_t>& codes);
