// The art options of pack, check and import.
#pragma once

#include <CLI/CLI.hpp>

#include "import/art_members.h"

// --quality, --opaque-from, --grid and --max-error, bound to `options`.
void AddArtOptions(CLI::App& app, ArtOptions& options);
