// Parsers for option values that CLI11 has no type for. Each gives false for
// text that does not fit, so the command line is refused.
#pragma once

#include <cstdint>
#include <string>

#include "cli/commands.h"
#include "export/frame_render.h"

// The largest surface side render accepts, so that a typo cannot ask for
// gigabytes.
inline constexpr int32_t kMaxSurfaceSide = 16384;

// "closeup", "indoors", "outdoors" or "area" (any case) -> index into ScaleFlags.
bool ParseScaleName(const std::string& text, int32_t* index);

// "I=#RRGGBB" (the '#' may be left out), I from 0 to 7 -> index and COLORREF.
bool ParseColorAssignment(const std::string& text, int* index, uint32_t* colorRef);

// "WxH" with both sides from 1 to kMaxSurfaceSide.
bool ParseSurfaceSize(const std::string& text, SurfaceSize* size);

enum class PictureFormat { Bmp, Png, Unknown };
// By the output's extension, without regard to case.
PictureFormat PictureFormatOf(const std::string& path);

// True when `path` has a name before `ending` (".gif") and ends in it, without
// regard to case.
bool EndsInExtension(const std::string& path, const std::string& ending);

// "grid", "none" or "#RRGGBB" (any case; the '#' may be left out). A null
// `background` only checks.
bool ParseBackground(const std::string& text, Background* background);
