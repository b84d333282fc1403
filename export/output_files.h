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
ExportResult WriteTextFile(const std::string& text, const std::string& path);
