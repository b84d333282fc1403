#include "export/sprite_export.h"

#include <algorithm>

#include "export/animation.h"
#include "export/png_writer.h"
#include "export/sprite_frame.h"

namespace {

bool HasImage(const LoadedSprite& sprite, int32_t view) {
    return view >= 0 && view < sprite.counts.views && sprite.images[view];
}

// What one frame costs besides its pixels: its record, its cell in a sheet
// and the allocator's own share. Counted so that a strip cut into millions
// of one-pixel frames is seen for what it costs.
constexpr uint64_t kFrameOverhead = sizeof(RgbaFrame) + sizeof(SheetFrame) + 32;

// The bytes of every cycle's frame of `views` at zoom 1,
// computed before anything is sized by the cycle count. InvalidArgument
// without cycles or when a frame is narrower than a pixel (more cycles than
// the strip has columns).
ExportResult FramesBytes(const LoadedSprite& sprite, const std::vector<int32_t>& views,
                         uint64_t* bytes) {
    const int32_t cycles = sprite.counts.cycles;
    if (cycles < 1)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    *bytes = 0;
    const uint32_t noColors[kTintColors] = {};
    for (int32_t v : views) {
        const SpriteFrame frame(sprite, v, 0, noColors);
        int32_t width = 0;
        int32_t height = 0;
        FrameSize(frame.input(), &width, &height);
        if (width < 1 || height < 1)
            return ExportResult::Fail(ExportStatus::InvalidArgument);
        const uint64_t one = uint64_t{4} * static_cast<uint64_t>(width) * height + kFrameOverhead;
        *bytes += one * static_cast<uint64_t>(cycles);
    }
    return {};
}

// The frames of pictures that fit the memory bound take at most twice it
// (four bytes a pixel against two), besides what each frame costs itself.
uint64_t FramesAllowance(uint64_t memoryBound) {
    return memoryBound > UINT64_MAX / 2 ? UINT64_MAX : memoryBound * 2;
}

// Refuses the frames of `views` beyond that allowance, so a crafted cycle
// count that cuts a strip into millions of frames never sizes gigabytes.
// (A sheet or the stacked columns composed from the frames is one more copy
// of the same size.)
ExportResult CheckFrames(const LoadedSprite& sprite, const std::vector<int32_t>& views) {
    uint64_t bytes = 0;
    if (ExportResult r = FramesBytes(sprite, views, &bytes); !r.ok())
        return r;
    if (bytes > FramesAllowance(sprite.memoryBound))
        return ExportResult::Fail(ExportStatus::FramesTooLarge);
    return {};
}

// Frames laid out and copied into one picture.
ExportResult Compose(const std::vector<SheetFrame>& cells, const std::vector<RgbaFrame>& frames,
                     SheetLayout layout, RgbaFrame& out, SheetPlan& plan) {
    if (ExportResult r = PlanSheet(cells, layout, plan); !r.ok())
        return r;
    return ComposeSheet(plan, frames, out);
}

// Every drawn view's frames at `zoom`, as the sheet lays them out.
std::vector<SheetFrame> SheetCellsAt(const LoadedSprite& sprite, int32_t zoom) {
    std::vector<SheetFrame> cells;
    for (int32_t v : DrawnViews(sprite)) {
        const uint32_t black[kTintColors] = {};
        const SpriteFrame frame(sprite, v, 0, black);
        int32_t fw = 0;
        int32_t fh = 0;
        FrameSize(frame.input(), &fw, &fh);
        const int64_t w = int64_t{fw} * zoom;
        const int64_t h = int64_t{fh} * zoom;
        for (int32_t c = 0; c < sprite.counts.cycles; ++c)
            cells.push_back({v, c, static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX)),
                             static_cast<int32_t>(std::min<int64_t>(h, INT32_MAX))});
    }
    return cells;
}

} // namespace

SpriteLook SpriteLookOf(const uint32_t colors[kTintColors], const Background& background,
                        int32_t zoom) {
    SpriteLook look;
    std::copy(colors, colors + kTintColors, look.colors);
    look.background = background;
    look.zoom = zoom;
    return look;
}

std::vector<int32_t> DrawnViews(const LoadedSprite& sprite) {
    std::vector<int32_t> views;
    for (int32_t v = 0; v < sprite.counts.views; ++v)
        if (HasImage(sprite, v))
            views.push_back(v);
    return views;
}

std::vector<int32_t> MissingViews(const LoadedSprite& sprite) {
    std::vector<int32_t> views;
    for (int32_t v = 0; v < sprite.counts.views; ++v)
        if (!HasImage(sprite, v))
            views.push_back(v);
    return views;
}

int32_t LoadedViews(const LoadedSprite& sprite) {
    int32_t views = 0;
    // The bound is tested before the image is indexed. Counting ends at the first gap, so a view
    // after a missing one is not counted.
    while (views < std::min<int32_t>(sprite.views, kTyxMaxViews) && sprite.images[views])
        ++views;
    return views;
}

ExportResult RenderSpriteFrame(const LoadedSprite& sprite, int32_t view, int32_t cycle,
                               const SpriteLook& look, RgbaFrame& out) {
    if (!HasImage(sprite, view) || cycle < 0 || cycle >= sprite.counts.cycles)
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

ExportResult CheckDrawnFrames(const LoadedSprite& sprite) {
    const std::vector<int32_t> views = DrawnViews(sprite);
    if (views.empty())
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    return CheckFrames(sprite, views);
}

ExportResult CheckViewCycles(const LoadedSprite& sprite, int32_t view) {
    if (!HasImage(sprite, view))
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    return CheckFrames(sprite, {view});
}

ExportResult RenderViewCycles(const LoadedSprite& sprite, int32_t view, const SpriteLook& look,
                              std::vector<RgbaFrame>& out) {
    out.clear();
    if (ExportResult r = CheckViewCycles(sprite, view); !r.ok())
        return r;
    out.assign(static_cast<size_t>(sprite.counts.cycles), RgbaFrame{});
    for (int32_t c = 0; c < sprite.counts.cycles; ++c)
        if (ExportResult r = RenderSpriteFrame(sprite, view, c, look, out[c]); !r.ok())
            return r;
    return {};
}

ExportResult RenderAllViewsCycles(const LoadedSprite& sprite, const SpriteLook& look,
                                  std::vector<RgbaFrame>& out) {
    const std::vector<int32_t> views = DrawnViews(sprite);
    if (views.empty())
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    if (ExportResult r = CheckFrames(sprite, views); !r.ok())
        return r;
    out.assign(static_cast<size_t>(sprite.counts.cycles), RgbaFrame{});
    for (int32_t c = 0; c < sprite.counts.cycles; ++c) {
        std::vector<RgbaFrame> column(views.size());
        std::vector<SheetFrame> cells;
        for (size_t i = 0; i < views.size(); ++i) {
            if (ExportResult r = RenderSpriteFrame(sprite, views[i], c, look, column[i]); !r.ok())
                return r;
            cells.push_back({views[i], 0, column[i].width, column[i].height});
        }
        SheetPlan plan;
        if (ExportResult r = Compose(cells, column, SheetLayout::Grid, out[c], plan); !r.ok())
            return r;
    }
    return {};
}

ExportResult RenderSheetFrames(const LoadedSprite& sprite, const SpriteLook& look,
                               std::vector<RgbaFrame>& frames, std::vector<SheetFrame>& cells) {
    frames.clear();
    cells.clear();
    if (ExportResult r = CheckDrawnFrames(sprite); !r.ok())
        return r;
    for (int32_t v : DrawnViews(sprite))
        for (int32_t c = 0; c < sprite.counts.cycles; ++c) {
            frames.emplace_back();
            if (ExportResult r = RenderSpriteFrame(sprite, v, c, look, frames.back()); !r.ok())
                return r;
            cells.push_back({v, c, frames.back().width, frames.back().height});
        }
    return {};
}

ExportResult RenderSheet(const LoadedSprite& sprite, const SpriteLook& look, SheetLayout layout,
                         RgbaFrame& sheet, SheetPlan& plan) {
    // Measured before any frame is drawn: frames too large for the file's
    // bound, or a zoom too large for one picture, fail at once.
    if (ExportResult r = CheckDrawnFrames(sprite); !r.ok())
        return r;
    if (!SheetFits(MeasureSheet(SheetCellsAt(sprite, look.zoom), layout)))
        return ExportResult::Fail(ExportStatus::TooLarge);
    std::vector<RgbaFrame> frames;
    std::vector<SheetFrame> cells;
    if (ExportResult r = RenderSheetFrames(sprite, look, frames, cells); !r.ok())
        return r;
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
    // The name can be null, which a std::string must not be built from.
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

SheetMeta SheetMetaOf(const LoadedSprite& sprite, const std::string& name, const std::string& image,
                      int32_t zoom, int32_t fps, const RgbaFrame& sheet) {
    SheetMeta meta = SpriteSheetMeta(sprite, name, image, zoom, FrameDurationMs(fps));
    meta.fps = fps;
    meta.skippedViews = MissingViews(sprite);
    meta.format = HasTransparency(sheet) ? "RGBA8888" : "RGB888";
    return meta;
}
