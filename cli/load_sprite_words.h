// Loading a sprite for render and export, with the loader's reason in words.
#pragma once

#include <string>

#include "container/sprite.h"

// False with the file and the reason in `error`.
bool LoadSpriteFor(const std::string& path, LoadedSprite* sprite, std::string* error);

// When `view` (one the header declares) has no image because a view's image
// did not decode, the file and that view: "walk.tyx: view 3: image damaged",
// with "view 5 is not loaded: " before it for a later view. Empty when the
// view's image is there or the header does not declare it.
std::string UndecodedViewText(const std::string& path, const LoadedSprite& sprite, int32_t view);
