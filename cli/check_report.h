// A SpriteReport for people (one line a problem, then the views) or as one
// JSON object.
#pragma once

#include <iosfwd>

#include "cli/sprite_check.h"

void PrintCheckText(const SpriteReport& report, std::ostream& out);
void PrintCheckJson(const SpriteReport& report, std::ostream& out);
