#include "viewer/doc_export.h"

#include <algorithm>
#include <vector>

#include "export/animation.h"
#include "export/output_files.h"
#include "export/sprite_export.h"
#include "platform/file.h"
#include "platform/split_path.h"

namespace {

// The document's blocks seen as a loaded sprite for as long as it lives;
// the document keeps owning them.
class BorrowedSprite {
public:
    explicit BorrowedSprite(const CTyxDoc& doc) {
        m_sprite.header = doc.m_header;
        m_sprite.views = std::clamp(doc.m_nViews, 0, kTyxMaxViews);
        m_sprite.headerRead = true;
        for (int i = 0; i < kTyxMaxViews; ++i) {
            m_sprite.images[i].reset(doc.m_hImage[i]);
            m_sprite.masks[i].reset(doc.m_hMask[i]);
        }
        m_sprite.imageSlots = m_sprite.maskSlots = m_sprite.views;
        m_sprite.counts = ValidatedCounts(doc.m_header);
        m_sprite.counts.views = m_sprite.views;
        m_sprite.memoryBound = doc.m_memoryBound;
    }
    ~BorrowedSprite() {
        for (int i = 0; i < kTyxMaxViews; ++i) {
            m_sprite.images[i].release();
            m_sprite.masks[i].release();
        }
    }
    BorrowedSprite(const BorrowedSprite&) = delete;
    BorrowedSprite& operator=(const BorrowedSprite&) = delete;

    const LoadedSprite& get() const { return m_sprite; }

private:
    LoadedSprite m_sprite;
};

SpriteLook LookOf(const DocExportSettings& s) {
    SpriteLook look;
    std::copy(s.colors, s.colors + kTintColors, look.colors);
    look.background = s.background;
    look.zoom = s.zoom;
    return look;
}

DocExportOutcome Failed(const ExportResult& r, const std::string& path = {}) {
    return {DocExportEnd::Failed, r, path};
}

DocExportOutcome Written(const ExportResult& r, const std::string& path) {
    return r.ok() ? DocExportOutcome{} : Failed(r, path);
}

DocExportOutcome Cancelled() {
    return {DocExportEnd::Cancelled, {}, {}};
}

DocExportOutcome ExportCycles(const LoadedSprite& sprite, const DocExportSettings& s,
                              const ExportProgress& progress) {
    if (ExportResult r = CheckViewCycles(sprite, s.view); !r.ok())
        return Failed(r);
    const int32_t cycles = sprite.counts.cycles;
    // RenderViewCycles frame by frame, so the user sees it move and can stop it.
    std::vector<RgbaFrame> frames(static_cast<size_t>(cycles));
    for (int32_t c = 0; c < cycles; ++c) {
        if (!progress(c, cycles + 1))
            return Cancelled();
        if (ExportResult r = RenderSpriteFrame(sprite, s.view, c, LookOf(s), frames[c]); !r.ok())
            return Failed(r);
    }
    if (!progress(cycles, cycles + 1))
        return Cancelled();
    AnimationOptions animation;
    animation.fps = s.fps;
    return Written(s.kind == DocExportKind::CyclesGif ? WriteGifFile(frames, animation, s.path)
                                                      : WriteWebpFile(frames, animation, s.path),
                   s.path);
}

DocExportOutcome ExportSheet(const CTyxDoc& doc, const LoadedSprite& sprite,
                             const DocExportSettings& s, const ExportProgress& progress) {
    if (!progress(0, 2))
        return Cancelled();
    RgbaFrame sheet;
    SheetPlan plan;
    if (ExportResult r = RenderSheet(sprite, LookOf(s), SheetLayout::Grid, sheet, plan); !r.ok())
        return Failed(r);
    if (!progress(1, 2))
        return Cancelled();
    const std::string json = SheetJsonPath(s.path);
    const SheetMeta meta = SpriteSheetMeta(sprite, SplitPath(doc.GetPathName().str()).name,
                                           FileNameOf(s.path), s.zoom, FrameDurationMs(s.fps));
    if (DocExportOutcome o = Written(WritePngFile(sheet, s.path), s.path);
        o.end != DocExportEnd::Written)
        return o;
    return Written(WriteTextFile(SheetJson(plan, meta), json), json);
}

} // namespace

DocExportSettings ExportSettingsOf(const CTyxDoc& doc) {
    DocExportSettings s;
    s.view = doc.m_nCurView;
    s.cycle = doc.m_nCurCycle;
    std::copy(std::begin(doc.m_colors), std::end(doc.m_colors), s.colors);
    return s;
}

std::string SheetJsonPath(const std::string& sheetPath) {
    const PathParts parts = SplitPath(sheetPath);
    return parts.drive + parts.folder + parts.name + ".json";
}

DocExportOutcome ExportDocument(const CTyxDoc& doc, const DocExportSettings& s,
                                const ExportProgress& told) {
    const ExportProgress progress = told ? told : [](int32_t, int32_t) { return true; };
    const BorrowedSprite sprite(doc);
    switch (s.kind) {
    case DocExportKind::FramePng: {
        if (!progress(0, 1))
            return Cancelled();
        RgbaFrame frame;
        if (ExportResult r = RenderSpriteFrame(sprite.get(), s.view, s.cycle, LookOf(s), frame);
            !r.ok())
            return Failed(r);
        return Written(WritePngFile(frame, s.path), s.path);
    }
    case DocExportKind::CyclesGif:
    case DocExportKind::CyclesWebp:
        return ExportCycles(sprite.get(), s, progress);
    case DocExportKind::SheetPng:
        return ExportSheet(doc, sprite.get(), s, progress);
    }
    return Failed(ExportResult::Fail(ExportStatus::InvalidArgument));
}
