#include "export/sprite_export.h"

#include <algorithm>

#include "export/sprite_frame.h"

namespace {

// Frames laid out and copied into one picture.
ExportResult Compose(const std::vector<SheetFrame>& cells, const std::vector<RgbaFrame>& frames,
                     SheetLayout layout, RgbaFrame& out, SheetPlan& plan) {
    if (ExportResult r = PlanSheet(cells, layout, plan); !r.ok())
        return r;
    return ComposeSheet(plan, frames, out);
}

// Every loaded view's frames at `zoom`, as the sheet lays them out.
std::vector<SheetFrame> SheetCellsAt(const LoadedSprite& sprite, int32_t zoom) {
    std::vector<SheetFrame> cells;
    for (int32_t v = 0; v < LoadedViews(sprite); ++v) {
        const uint32_t black[kTintColors] = {};
        const SpriteFrame frame(sprite, v, 0, black);
        int32_t fw = 0;
        int32_t fh = 0;
        FrameSize(frame.input(), &fw, &fh);
        const int64_t w = int64_t{fw} * zoom;
        const int64_t h = int64_t{fh} * zoom;
        for (int32_t c = 0; c < sprite.header.cycles; ++c)
            cells.push_back({v, c, static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX)),
                             static_cast<int32_t>(std::min<int64_t>(h, INT32_MAX))});
    }
    return cells;
}

} // namespace

int32_t LoadedViews(const LoadedSprite& sprite) {
    int32_t views = 0;
    while (views < std::min<int32_t>(sprite.views, kTyxMaxViews) && sprite.images[views])
        ++views;
    return views;
}

ExportResult RenderSpriteFrame(const LoadedSprite& sprite, int32_t view, int32_t cycle,
                               const SpriteLook& look, RgbaFrame& out) {
    if (view < 0 || view >= LoadedViews(sprite) || cycle < 0 || cycle >= sprite.header.cycles)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    const SpriteFrame frame(sprite, view, cycle, look.colors);
    const ComposeInput& input = frame.input();
    FrameRequest request;
    request.image = input.image;
    request.mask = input.mask;
    request.cycles = input.cycles;
    request.cycle = cycle;
    std::copy(look.colors, look.colors + kTintColors, request.colors);
    request.background = look.background;
    request.imageOnly = look.imageOnly || (sprite.header.flags & TYXF_MASK) == 0;
    RgbaFrame drawn;
    if (ExportResult r = RenderFrame(request, drawn); !r.ok())
        return r;
    if (look.zoom == 1) {
        out = std::move(drawn);
        return {};
    }
    return ZoomNearest(drawn, look.zoom, out) ? ExportResult{}
                                              : ExportResult::Fail(ExportStatus::InvalidArgument);
}

ExportResult RenderViewCycles(const LoadedSprite& sprite, int32_t view, const SpriteLook& look,
                              std::vector<RgbaFrame>& out) {
    out.assign(static_cast<size_t>(std::max(sprite.header.cycles, 0)), RgbaFrame{});
    if (out.empty())
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    for (int32_t c = 0; c < sprite.header.cycles; ++c)
        if (ExportResult r = RenderSpriteFrame(sprite, view, c, look, out[c]); !r.ok())
            return r;
    return {};
}

ExportResult RenderAllViewsCycles(const LoadedSprite& sprite, const SpriteLook& look,
                                  std::vector<RgbaFrame>& out) {
    const int32_t views = LoadedViews(sprite);
    if (views == 0 || sprite.header.cycles < 1)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    out.assign(static_cast<size_t>(sprite.header.cycles), RgbaFrame{});
    for (int32_t c = 0; c < sprite.header.cycles; ++c) {
        std::vector<RgbaFrame> column(static_cast<size_t>(views));
        std::vector<SheetFrame> cells;
        for (int32_t v = 0; v < views; ++v) {
            if (ExportResult r = RenderSpriteFrame(sprite, v, c, look, column[v]); !r.ok())
                return r;
            cells.push_back({v, 0, column[v].width, column[v].height});
        }
        SheetPlan plan;
        if (ExportResult r = Compose(cells, column, SheetLayout::Grid, out[c], plan); !r.ok())
            return r;
    }
    return {};
}

ExportResult RenderSheet(const LoadedSprite& sprite, const SpriteLook& look, SheetLayout layout,
                         RgbaFrame& sheet, SheetPlan& plan) {
    const int32_t views = LoadedViews(sprite);
    if (views == 0 || sprite.header.cycles < 1)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    // Measured before any frame is drawn: a zoom too large fails at once.
    if (!SheetFits(MeasureSheet(SheetCellsAt(sprite, look.zoom), layout)))
        return ExportResult::Fail(ExportStatus::TooLarge);
    std::vector<RgbaFrame> frames;
    std::vector<SheetFrame> cells;
    for (int32_t v = 0; v < views; ++v)
        for (int32_t c = 0; c < sprite.header.cycles; ++c) {
            frames.emplace_back();
            if (ExportResult r = RenderSpriteFrame(sprite, v, c, look, frames.back()); !r.ok())
                return r;
            cells.push_back({v, c, frames.back().width, frames.back().height});
        }
    return Compose(cells, frames, layout, sheet, plan);
}

SheetFit FitSpriteSheet(const LoadedSprite& sprite, int32_t zoom, SheetLayout layout) {
    SheetFit fit;
    fit.size = MeasureSheet(SheetCellsAt(sprite, zoom), layout);
    for (int32_t z = zoom; z >= 1 && fit.largestZoom == 0; --z)
        if (SheetFits(MeasureSheet(SheetCellsAt(sprite, z), layout)))
            fit.largestZoom = z;
    return fit;
}

SheetMeta SpriteSheetMeta(const LoadedSprite& sprite, const std::string& name,
                          const std::string& image, int32_t zoom, int32_t durationMs) {
    SheetMeta meta;
    meta.sprite = name;
    meta.image = image;
    meta.zoom = zoom;
    meta.durationMs = durationMs;
    const char* scale = ScaleClassName(sprite.header.flags);
    meta.scaleClass = scale ? scale : "";
    const SpritePlacement& p = sprite.header;
    meta.xOffset = p.xOffset;
    meta.yOffset = p.yOffset;
    meta.tileWidth = p.tileWidth;
    meta.tileHeight = p.tileHeight;
    meta.tileMidX = p.tileMidX;
    meta.tileMidY = p.tileMidY;
    return meta;
}
