// BMP files made by this system: a finished RGB565 surface as the window
// holds it, and 4-bit mask BMPs of member files. (JPEG strips are encoded by
// the image layer, image/jpeg_encoder.h, where libjpeg lives.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export_result.h"
#include "platform/byte_sink.h"
#include "viewer/compose/surface.h"

// The surface itself: a 16-bit BI_BITFIELDS bottom-up BMP (masks 0xF800,
// 0x07E0, 0x001F). InvalidArgument for an inconsistent surface.
ExportResult WriteSurfaceBmp(const Surface565& surface, ByteSink& sink);

// The same, to a file that appears complete or not at all.
ExportResult WriteSurfaceBmpFile(const Surface565& surface, const std::string& path);

// An uncompressed bottom-up 4-bit BMP with a 40-byte info header and 16 grey
// colour entries. `codes` gives one code per pixel, top row first (only the
// low 4 bits count).
std::vector<uint8_t> EncodeMaskBmp(int width, int height, const std::vector<uint8_t>& codes);
