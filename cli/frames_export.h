// tyxtool export --frames: every frame of a sprite as an art file named as
// the sequence reader expects (NAME_<view>_<cycle>.png, or .ora for a sprite
// that tints), so that `pack DIR/NAME_00_000.png` reads them back.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

int RunExportFrames(const std::string& file, const std::string& folder, std::optional<int32_t> view,
                    std::ostream& out, std::ostream& err);
