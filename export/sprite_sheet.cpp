/*
 * Draws a sprite's frames and packs them onto one or several sheet pictures. Frames, cells and
 * trims are parallel arrays, and each planned cell finds its entry again by its index. Work runs
 * from size checks through drawing, trimming and planning to composing, and the first failure ends
 * it.
 */
#include "export/sprite_sheet.h"

#include "export/frame_trim.h"

namespace {

// Trims each frame in place and copies the new size to its cell, since planning sees only the
// cells: a 64 x 64 frame cut to 20 x 30 is packed as 20 x 30.
ExportResult TrimAll(std::vector<RgbaFrame>& frames, std::vector<SheetFrame>& cells,
                     std::vector<FrameTrim>& trims) {
    trims.assign(frames.size(), FrameTrim{});
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!TrimToShown(frames[i], frames[i], trims[i]))
            return ExportResult::Fail(ExportStatus::OutOfMemory);
        cells[i].width = frames[i].width;
        cells[i].height = frames[i].height;
    }
    return {};
}

} // namespace

ExportResult RenderSheetPages(const LoadedSprite& sprite, const SpriteLook& look,
                              const SheetOptions& options, SheetPages& out) {
    out = SheetPages{};
    // Measured before any frame is drawn: frames beyond the file's memory
    // bound, or a zoom too large for one sheet, fail at once. Room around
    // frames can still make it too large below.
    if (ExportResult r = CheckDrawnFrames(sprite); !r.ok())
        return r;
    if (options.packing.maxSize == 0 &&
        !SheetFits(FitSpriteSheet(sprite, look.zoom, options.layout).size))
        return ExportResult::Fail(ExportStatus::TooLarge);
    std::vector<RgbaFrame> frames;
    std::vector<SheetFrame> cells;
    if (ExportResult r = RenderSheetFrames(sprite, look, frames, cells); !r.ok())
        return r;
    std::vector<FrameTrim> trims;
    if (options.trim)
        if (ExportResult r = TrimAll(frames, cells, trims); !r.ok())
            return r;
    if (ExportResult r = PlanSheetPages(cells, options.layout, options.packing, out.plans); !r.ok())
        return r;
    // The index counts frames over all sheets, so it fits trims directly on later pages too.
    // Without trimming, trims is empty and must not be indexed.
    for (SheetPlan& plan : out.plans)
        for (SheetCell& cell : plan.cells)
            if (!trims.empty())
                cell.trim = trims[static_cast<size_t>(cell.index)];
    out.sheets.resize(out.plans.size());
    for (size_t i = 0; i < out.plans.size(); ++i)
        if (ExportResult r =
                ComposeSheetPage(out.plans[i], frames, options.packing.extrude, out.sheets[i]);
            !r.ok()) {
            // A failure on a later page also drops the pages already composed, so the caller gets
            // no plans without pictures.
            out = SheetPages{};
            return r;
        }
    return {};
}
