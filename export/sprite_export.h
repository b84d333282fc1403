// Pictures of a loaded sprite: one frame, the cycles of a view, the cycles
// of every view at once, and the sprite sheet with its frame data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "container/sprite.h"
#include "export/export_result.h"
#include "export/frame_render.h"
#include "export/rgba_frame.h"
#include "export/sheet_json.h"
#include "export/sheet_layout.h"

struct SpriteLook {
    uint32_t colors[kTintColors] = {}; // COLORREF tint colours
    Background background;
    int32_t zoom = 1;       // nearest neighbour, 1 or more
    bool imageOnly = false; // every pixel of the strip copied, the mask not read
};

// Views whose image loaded, from view 0 on (the loader stops at the first
// that does not decode).
int32_t LoadedViews(const LoadedSprite& sprite);

// One view and cycle, drawn through its mask (a sprite packed without masks
// is copied whole) and zoomed. InvalidArgument for a view or cycle the
// sprite does not have; RenderFrame's failures otherwise.
ExportResult RenderSpriteFrame(const LoadedSprite& sprite, int32_t view, int32_t cycle,
                               const SpriteLook& look, RgbaFrame& out);

// Every cycle of one view, in order.
ExportResult RenderViewCycles(const LoadedSprite& sprite, int32_t view, const SpriteLook& look,
                              std::vector<RgbaFrame>& out);

// For each cycle, every loaded view of it stacked top to bottom: the sheet's
// columns, one after the other.
ExportResult RenderAllViewsCycles(const LoadedSprite& sprite, const SpriteLook& look,
                                  std::vector<RgbaFrame>& out);

// All views x cycles in one picture (rows views, columns cycles, or packed)
// and where each frame lies in it.
ExportResult RenderSheet(const LoadedSprite& sprite, const SpriteLook& look, SheetLayout layout,
                         RgbaFrame& sheet, SheetPlan& plan);

// The sheet's size at `zoom` without drawing it, and the largest zoom from
// 1 to `zoom` at which it fits (SheetFits; 0 when none does).
struct SheetFit {
    SheetSize size;
    int32_t largestZoom = 0;
};
SheetFit FitSpriteSheet(const LoadedSprite& sprite, int32_t zoom, SheetLayout layout);

// The frame data's meta for this sprite: its name, the sheet's file name,
// zoom and frame duration, and the header's placement and scale class.
SheetMeta SpriteSheetMeta(const LoadedSprite& sprite, const std::string& name,
                          const std::string& image, int32_t zoom, int32_t durationMs);
