// The export options that shape a sprite sheet the way engines' sheet packers
// do: trim, padding, extrusion, sizes, scale variants and palette.
#pragma once

#include <CLI/CLI.hpp>

#include "cli/commands.h"

void AddSheetPackingOptions(CLI::App& exportCommand, SheetPackingOptions& packing);
