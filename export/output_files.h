// Each writer straight to a file that appears complete or not at all.
#pragma once

#include <string>
#include <vector>

#include "export/animation.h"
#include "export/export_result.h"
#include "export/rgba_frame.h"

ExportResult WritePngFile(const RgbaFrame& frame, const std::string& path);
ExportResult WriteGifFile(const std::vector<RgbaFrame>& frames, const AnimationOptions& options,
                          const std::string& path);
ExportResult WriteWebpFile(const std::vector<RgbaFrame>& frames, const AnimationOptions& options,
                           const std::string& path);
ExportResult WriteApngFile(const std::vector<RgbaFrame>& frames, const AnimationOptions& options,
                           const std::string& path);
// 8-bit palette PNG (palette_png.h); `exact` as WritePalettePng says it.
ExportResult WritePalettePngFile(const RgbaFrame& frame, int maxColors, const std::string& path,
                                 bool* exact);
ExportResult WriteTextFile(const std::string& text, const std::string& path);
