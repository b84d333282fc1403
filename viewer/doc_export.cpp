/*
 * Exports an open document to files or renders it for copying. ExportDocument picks a route by
 * kind, and each route asks the progress callback before a step, gets its result in an
 * ExportResult and hands it back as a DocExportOutcome. The frame, cycles and sheet routes draw
 * from the loaded sprite in memory, while the HTML route passes on the document's path.
 * ExportSettingsOf supplies the starting settings, and the caller still has to set the path.
 */
#include "viewer/doc_export.h"

#include <algorithm>
#include <vector>

#include "export/animation.h"
#include "export/html_page.h"
#include "export/output_files.h"
#include "export/sprite_export.h"
#include "platform/file.h"
#include "platform/split_path.h"

namespace {

// The look of a picture from its settings' parts; tyxtool's export builds
// the same from its options.
SpriteLook LookOf(const DocExportSettings& s) {
    return SpriteLookOf(s.colors, s.background, s.zoom);
}

DocExportOutcome Failed(const ExportResult& r, const std::string& path = {}) {
    return {DocExportEnd::Failed, r, path};
}

// A default outcome already means Written, so only a failure carries a result and a path.
DocExportOutcome Written(const ExportResult& r, const std::string& path) {
    return r.ok() ? DocExportOutcome{} : Failed(r, path);
}

DocExportOutcome Cancelled() {
    return {DocExportEnd::Cancelled, {}, {}};
}

DocExportOutcome ExportCycles(const LoadedSprite& sprite, const DocExportSettings& s,
                              const ExportProgress& progress) {
    // Checked before the cycle count sizes the frame list, so a refused view ends the export
    // without one progress call.
    if (ExportResult r = CheckViewCycles(sprite, s.view); !r.ok())
        return Failed(r);
    const int32_t cycles = sprite.counts.cycles;
    // RenderViewCycles frame by frame, so the user sees it move and can stop it.
    std::vector<RgbaFrame> frames(static_cast<size_t>(cycles));
    for (int32_t c = 0; c < cycles; ++c) {
        // The extra step in the total is the file write. With 8 cycles the callback gets 0 of 9 to
        // 7 of 9 before the frames and 8 of 9 before writing; 9 of 9 is not reported.
        if (!progress(c, cycles + 1))
            return Cancelled();
        if (ExportResult r = RenderSpriteFrame(sprite, s.view, c, LookOf(s), frames[c]); !r.ok())
            return Failed(r);
    }
    if (!progress(cycles, cycles + 1))
        return Cancelled();
    AnimationOptions animation;
    animation.fps = s.fps;
    // Any kind other than CyclesGif is written as WebP here, so a new animated kind needs its own
    // branch.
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
    // Last chance to cancel: both files are written after this, so a cancel cannot fall between
    // the picture and its JSON.
    if (!progress(1, 2))
        return Cancelled();
    const std::string json = SheetJsonPath(s.path);
    const SheetMeta meta = SheetMetaOf(sprite, SplitPath(doc.GetPathName().str()).name,
                                       FileNameOf(s.path), s.zoom, s.fps, sheet);
    // The picture goes first and its failure skips the JSON. If the JSON fails instead, the
    // outcome names the JSON path and the picture already written stays.
    if (DocExportOutcome o = Written(WritePngFile(sheet, s.path), s.path);
        o.end != DocExportEnd::Written)
        return o;
    return Written(WriteTextFile(SheetJson(plan, meta), json), json);
}

// The page opens in the settings' view, zoom and colours, as tyxtool's
// export --html with the same options.
DocExportOutcome ExportHtml(const CTyxDoc& doc, const DocExportSettings& s,
                            const ExportProgress& progress) {
    if (!progress(0, 1))
        return Cancelled();
    HtmlSprite look;
    std::copy(std::begin(s.colors), std::end(s.colors), look.colors);
    look.view = s.view;
    look.zoom = s.zoom;
    const std::string container = doc.GetPathName().str();
    const ExportResult r = ExportHtmlPage(container, look, s.path);
    // A read failure is about the document's own file, so that path is reported; other failures
    // name the output page.
    return Written(r, r.status == ExportStatus::ReadFailed ? container : s.path);
}

} // namespace

DocExportSettings ExportSettingsOf(const CTyxDoc& doc) {
    DocExportSettings s;
    s.view = doc.m_nCurView;
    s.cycle = doc.m_nCurCycle;
    // The copy runs for the length of the document's array, so kTintColors must not be smaller
    // than kTyxMaxViews.
    std::copy(std::begin(doc.m_colors), std::end(doc.m_colors), s.colors);
    return s;
}

ExportResult RenderCopy(const CTyxDoc& doc, bool sheet, bool imageOnly, RgbaFrame& out) {
    SpriteLook look = SpriteLookOf(doc.m_colors, Background{BackgroundKind::None, 0}, 1);
    look.imageOnly = imageOnly;
    if (!sheet)
        return RenderSpriteFrame(doc.Sprite(), doc.m_nCurView, doc.m_nCurCycle, look, out);
    SheetPlan plan;
    // The plan is needed only to make the call; copying uses just the pixels.
    return RenderSheet(doc.Sprite(), look, SheetLayout::Grid, out, plan);
}

std::string SheetJsonPath(const std::string& sheetPath) {
    const PathParts parts = SplitPath(sheetPath);
    // The parts are joined without separators, so the folder part has to bring its own trailing
    // one.
    return parts.drive + parts.folder + parts.name + ".json";
}

DocExportOutcome ExportDocument(const CTyxDoc& doc, const DocExportSettings& s,
                                const ExportProgress& told) {
    // Calling an empty std::function throws, so a missing callback becomes one that always
    // continues.
    const ExportProgress progress = told ? told : [](int32_t, int32_t) { return true; };
    // A reference into the document, not a copy: the document must not be closed or reloaded from
    // inside a progress callback.
    const LoadedSprite& sprite = doc.Sprite();
    switch (s.kind) {
    case DocExportKind::FramePng: {
        if (!progress(0, 1))
            return Cancelled();
        RgbaFrame frame;
        if (ExportResult r = RenderSpriteFrame(sprite, s.view, s.cycle, LookOf(s), frame); !r.ok())
            return Failed(r);
        return Written(WritePngFile(frame, s.path), s.path);
    }
    case DocExportKind::CyclesGif:
    case DocExportKind::CyclesWebp:
        return ExportCycles(sprite, s, progress);
    case DocExportKind::SheetPng:
        return ExportSheet(doc, sprite, s, progress);
    case DocExportKind::HtmlPage:
        return ExportHtml(doc, s, progress);
    }
    // Reached only when kind holds a value outside the enumerators handled above.
    return Failed(ExportResult::Fail(ExportStatus::InvalidArgument));
}
