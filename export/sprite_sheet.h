// A sprite's sheet as engines' packers make it: frames trimmed or whole,
// with padding and extruded edges, over one sheet or several.
#pragma once

#include <vector>

#include "container/sprite.h"
#include "export/export_result.h"
#include "export/rgba_frame.h"
#include "export/sheet_layout.h"
#include "export/sheet_pack.h"
#include "export/sprite_export.h"

struct SheetOptions {
    SheetLayout layout = SheetLayout::Grid;
    bool trim = false; // each frame cut to its shown pixels
    SheetPacking packing;
};

struct SheetPages {
    std::vector<SheetPlan> plans;  // one a sheet; cells carry the frame's index over all sheets
    std::vector<RgbaFrame> sheets; // the pictures, in the same order
};

// Fails as RenderSheet does, and with InvalidArgument for packing a frame
// cannot fit (PlanSheetPages).
ExportResult RenderSheetPages(const LoadedSprite& sprite, const SpriteLook& look,
                              const SheetOptions& options, SheetPages& out);
