// A source file read whole: art files are pictures, small next to the
// pixels they hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/art.h"

// Largest source file read (the 32-bit member limit of the container).
inline constexpr uint64_t kMaxSourceBytes = uint64_t{1} << 31;

// False with the file and the system's reason in `error`.
bool ReadSourceBytes(const std::string& path, std::vector<uint8_t>* bytes, ArtError* error);
