// The sheet side of export: every page and scale variant of the sheet, each
// with its frame data.
#pragma once

#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/export_step.h"
#include "container/sprite.h"
#include "export/sprite_export.h"

// "sheet.png" as page `page` of `pages` at `scale`: "sheet-1@2x.png"; the
// page number only when there are several pages, the scale only above 1.
std::string SheetPagePath(const std::string& path, size_t page, size_t pages, int32_t scale);

// The sheet's pictures and data files, for the zoom and then each further
// scale, in the order written.
std::vector<ExportStep> SheetSteps(const LoadedSprite& sprite, const ExportOptions& o,
                                   const SpriteLook& look);
