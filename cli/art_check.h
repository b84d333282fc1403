// tyxtool check of an art source: what packing it would make, and what the
// JPEG would do to each view, before anything is written.
#pragma once

#include <iosfwd>

#include "cli/commands.h"

int RunArtCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);
