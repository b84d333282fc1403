// Loading a sprite for render and export, with the loader's reason in words.
#pragma once

#include <string>

#include "container/sprite.h"

// False with the file and the reason in `error`.
bool LoadSpriteFor(const std::string& path, LoadedSprite* sprite, std::string* error,
                   const LoadOptions& options = LoadOptions{});
