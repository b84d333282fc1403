// Gathering a SpriteReport: from the member files a pack would read, or from
// the records of a packed container.
#pragma once

#include <string>
#include <vector>

#include "cli/sprite_check.h"
#include "container/create_paths.h"

// The member names pack composes for these values; false when a path would
// not fit the path limit.
bool ComposeSourceMembers(const CreateValues& values, std::vector<MemberName>* members);

// The members pack would read for these values, checked.
SpriteReport CheckSourceArt(const CreateValues& values);

// The container's header, its records (complete, as many as the header
// announces, nothing after them) and every member in them, checked.
SpriteReport CheckContainer(const std::string& path);
