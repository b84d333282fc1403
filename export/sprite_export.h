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

// The look of the eight tint colours over `background`, enlarged `zoom` times.
SpriteLook SpriteLookOf(const uint32_t colors[kTintColors], const Background& background,
                        int32_t zoom);

// Views whose image loaded, from view 0 on (the loader stops at the first
// that does not decode).
int32_t LoadedViews(const LoadedSprite& sprite);

// Every view below the view count whose image loaded, in order; with a load
// past damaged views there may be gaps. The sheets and the all-views
// animation draw these.
std::vector<int32_t> DrawnViews(const LoadedSprite& sprite);

// The views below the view count without an image: damaged ones, after a
// load past damaged views.
std::vector<int32_t> MissingViews(const LoadedSprite& sprite);

// One view and cycle, drawn through its mask (a sprite packed without masks
// is copied whole) and zoomed. InvalidArgument for a view or cycle the
// sprite does not have; RenderFrame's failures otherwise.
ExportResult RenderSpriteFrame(const LoadedSprite& sprite, int32_t view, int32_t cycle,
                               const SpriteLook& look, RgbaFrame& out);

// Whether every cycle of one view can be drawn within the sprite's memory
// bound: InvalidArgument for a view without an image, no cycles or frames
// narrower than a pixel, TooLarge beyond the bound. Nothing is sized by the
// cycle count before this passes.
// Every drawn view's frames within the file's memory bound (and a view to
// draw at all): what a sheet checks before it measures or draws anything.
ExportResult CheckDrawnFrames(const LoadedSprite& sprite);
ExportResult CheckViewCycles(const LoadedSprite& sprite, int32_t view);

// Every cycle of one view, in order (CheckViewCycles first).
ExportResult RenderViewCycles(const LoadedSprite& sprite, int32_t view, const SpriteLook& look,
                              std::vector<RgbaFrame>& out);

// For each cycle, every loaded view of it stacked top to bottom: the sheet's
// columns, one after the other.
ExportResult RenderAllViewsCycles(const LoadedSprite& sprite, const SpriteLook& look,
                                  std::vector<RgbaFrame>& out);

// Every view's cycles, view by view, each with its place in a sheet.
ExportResult RenderSheetFrames(const LoadedSprite& sprite, const SpriteLook& look,
                               std::vector<RgbaFrame>& frames, std::vector<SheetFrame>& cells);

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

// The same for a sheet written as `sheet` (full colour): durations from the
// rate as the animations round them, and the PNG's pixel format.
SheetMeta SheetMetaOf(const LoadedSprite& sprite, const std::string& name, const std::string& image,
                      int32_t zoom, int32_t fps, const RgbaFrame& sheet);
