// The art options of pack, check and import, and the error figures in words.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "import/art_members.h"

// --quality, --opaque-from, --grid and --max-error, bound to `options`.
void AddArtOptions(CLI::App& app, ArtOptions& options);

// One line a view: "NAME view V: JPEG error largest L, mean M".
std::string ErrorFigures(const ArtMembers& members);

// The first view over `maxError` as a reason, or empty.
std::string ErrorOverLimit(const ArtMembers& members, int32_t maxError);
