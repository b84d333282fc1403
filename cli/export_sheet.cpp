/*
 * Renders a sprite into sheet pages and writes each page as a picture, a data file or both.
 * SheetSteps runs AddVariant for the plain zoom and then for each further scale; AddVariant
 * renders all pages of a variant before it writes the first. Names come from SheetPagePath, which
 * needs the same page count and scale for a page's picture, its data and the links between data
 * files, or the links point to names that were never written. Failures are returned as steps for
 * the caller to report.
 */
#include "cli/export_sheet.h"

#include "export/output_files.h"
#include "export/sprite_sheet.h"
#include "platform/file.h"
#include "platform/split_path.h"

namespace {

// The colour count and the scales are left out on purpose of layout: colours matter only when the
// picture is written, and a scale is already multiplied into the zoom.
SheetOptions SheetOptionsOf(const ExportOptions& o) {
    SheetOptions s;
    s.layout = o.layout;
    s.trim = o.packing.trim;
    s.packing.padding = o.packing.padding;
    s.packing.extrude = o.packing.extrude;
    s.packing.powerOfTwo = o.packing.powerOfTwo;
    s.packing.maxSize = o.packing.maxSize;
    return s;
}

ExportResult WriteSheetPicture(const RgbaFrame& sheet, const ExportOptions& o,
                               const std::string& path) {
    if (o.packing.colors > 0)
        return WritePalettePngFile(sheet, o.packing.colors, path, nullptr);
    return WritePngFile(sheet, path);
}

// The other pages' data files, as a multipack's data names them.
std::vector<std::string> RelatedPacks(const std::string& json, size_t page, size_t pages,
                                      int32_t scale) {
    // Page 1 of 3 of "out/a.json" gets "a-0.json" and "a-2.json", without the folder. A single
    // page gets an empty list.
    std::vector<std::string> related;
    for (size_t other = 0; other < pages; ++other)
        if (other != page)
            related.push_back(FileNameOf(SheetPagePath(json, other, pages, scale)));
    return related;
}

// Why the sheet cannot be made at this zoom, and the zoom that can.
std::string TooLargeSheet(const LoadedSprite& sprite, const ExportOptions& o, int32_t zoom) {
    const SheetFit fit = FitSpriteSheet(sprite, zoom, o.layout);
    // A pixel takes 4 bytes, so the byte limit divided by 4 is the limit in pixels.
    std::string what = "the sheet is too large: at zoom " + std::to_string(zoom) + " it would be " +
                       std::to_string(fit.size.width) + "x" + std::to_string(fit.size.height) +
                       " pixels, more than the " + std::to_string(kMaxFrameBytes / 4) +
                       " a picture may have";
    if (fit.largestZoom > 0)
        what += "; the largest zoom that fits is " + std::to_string(fit.largestZoom);
    return what;
}

// With a largest size, the planner's refusal is a frame (with its edges)
// that does not fit in it.
std::string WhatFailed(const LoadedSprite& sprite, const ExportResult& r, const ExportOptions& o,
                       int32_t zoom) {
    if (r.status == ExportStatus::TooLarge)
        return TooLargeSheet(sprite, o, zoom);
    // An invalid argument is put down to the size limit only when a limit was set.
    if (r.status != ExportStatus::InvalidArgument || o.packing.maxSize <= 0)
        return "the sheet";
    return "the sheet within --max-size " + std::to_string(o.packing.maxSize) +
           " (a frame with its edges is larger, or the sheet too large)";
}

void AddVariant(const LoadedSprite& sprite, const ExportOptions& o, SpriteLook look, int32_t scale,
                std::vector<ExportStep>& steps) {
    // Zoom 2 at scale 3 draws at zoom 6, while the file name carries "@3x", the scale alone.
    look.zoom = o.zoom * scale;
    SheetPages pages;
    const std::string first = o.sheet.empty() ? o.json : o.sheet;
    if (ExportResult r = RenderSheetPages(sprite, look, SheetOptionsOf(o), pages); !r.ok()) {
        // Without a plan the page count is unknown, so the failure goes under the name of a single
        // page.
        steps.push_back(
            {SheetPagePath(first, 0, 1, scale), r, WhatFailed(sprite, r, o, look.zoom)});
        return;
    }
    const size_t count = pages.plans.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string picture = o.sheet.empty() ? "" : SheetPagePath(o.sheet, i, count, scale);
        if (!picture.empty())
            steps.push_back({picture, WriteSheetPicture(pages.sheets[i], o, picture), ""});
        if (o.json.empty())
            continue;
        // The data is written even if this page's picture failed, as each has its own step.
        // Without a picture the image name is empty.
        SheetMeta meta =
            SheetMetaOf(sprite, SplitPath(o.file).name, picture.empty() ? "" : FileNameOf(picture),
                        look.zoom, o.fps, pages.sheets[i]);
        // Follows the test in WriteSheetPicture; the two must change together or the data
        // misstates the picture's format.
        if (o.packing.colors > 0)
            meta.format = "INDEXED8";
        meta.relatedPacks = RelatedPacks(o.json, i, count, scale);
        const std::string json = SheetPagePath(o.json, i, count, scale);
        steps.push_back({json, WriteTextFile(SheetJson(pages.plans[i], meta), json), ""});
    }
}

} // namespace

std::string SheetPagePath(const std::string& path, size_t page, size_t pages, int32_t scale) {
    const PathParts p = SplitPath(path);
    std::string name = p.name;
    if (pages > 1)
        name += "-" + std::to_string(page);
    if (scale > 1)
        name += "@" + std::to_string(scale) + "x";
    return p.drive + p.folder + name + p.ext;
}

std::vector<ExportStep> SheetSteps(const LoadedSprite& sprite, const ExportOptions& o,
                                   const SpriteLook& look) {
    std::vector<ExportStep> steps;
    AddVariant(sprite, o, look, 1, steps);
    for (int32_t scale : o.packing.scales)
        AddVariant(sprite, o, look, scale, steps);
    return steps;
}
