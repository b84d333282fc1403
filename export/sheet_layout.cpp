#include "export/sheet_layout.h"

#include "export/sheet_pack.h"

#include <algorithm>
#include <cstring>
#include <utility>

bool SheetFits(SheetSize size) {
    return size.width > 0 && size.height > 0 && size.width <= INT32_MAX &&
           size.height <= INT32_MAX && size.width * size.height <= kMaxFrameBytes / 4;
}

SheetSize MeasureSheet(const std::vector<SheetFrame>& frames, SheetLayout layout) {
    std::vector<SheetPlan> pages;
    std::vector<SheetSize> sizes;
    if (!LaySheetPages(frames, layout, SheetPacking{}, pages, sizes))
        return {};
    return sizes.front();
}

ExportResult PlanSheet(const std::vector<SheetFrame>& frames, SheetLayout layout, SheetPlan& plan) {
    plan = SheetPlan{};
    std::vector<SheetPlan> pages;
    if (ExportResult r = PlanSheetPages(frames, layout, SheetPacking{}, pages); !r.ok())
        return r;
    plan = std::move(pages.front());
    return {};
}

int32_t SourceWidth(const SheetCell& cell) {
    return cell.trim.sourceWidth > 0 ? cell.trim.sourceWidth : cell.w;
}

int32_t SourceHeight(const SheetCell& cell) {
    return cell.trim.sourceHeight > 0 ? cell.trim.sourceHeight : cell.h;
}

ExportResult ComposeSheet(const SheetPlan& plan, const std::vector<RgbaFrame>& frames,
                          RgbaFrame& sheet) {
    if (frames.size() != plan.cells.size())
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    return ComposeSheetPage(plan, frames, 0, sheet);
}

namespace {

bool CellFits(const SheetPlan& plan, const SheetCell& c, const RgbaFrame& frame, int32_t extrude) {
    return frame.IsConsistent() && frame.width == c.w && frame.height == c.h &&
           int64_t{c.x} - extrude >= 0 && int64_t{c.y} - extrude >= 0 &&
           int64_t{c.x} + c.w + extrude <= plan.width &&
           int64_t{c.y} + c.h + extrude <= plan.height;
}

// Row y of the frame (clamped into it) with its first and last pixel
// repeated `extrude` times on either side.
void CopyExtrudedRow(const RgbaFrame& frame, int32_t y, int32_t extrude, uint8_t* to) {
    const int32_t row = std::clamp(y, 0, frame.height - 1);
    for (int32_t i = 0; i < extrude; ++i)
        std::memcpy(to + 4 * static_cast<size_t>(i), frame.Pixel(0, row), 4);
    to += 4 * static_cast<size_t>(extrude);
    std::memcpy(to, frame.Pixel(0, row), 4 * static_cast<size_t>(frame.width));
    to += 4 * static_cast<size_t>(frame.width);
    for (int32_t i = 0; i < extrude; ++i)
        std::memcpy(to + 4 * static_cast<size_t>(i), frame.Pixel(frame.width - 1, row), 4);
}

} // namespace

ExportResult ComposeSheetPage(const SheetPlan& plan, const std::vector<RgbaFrame>& frames,
                              int32_t extrude, RgbaFrame& sheet) {
    if (extrude < 0)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    for (const SheetCell& c : plan.cells)
        if (c.index < 0 || static_cast<size_t>(c.index) >= frames.size() ||
            !CellFits(plan, c, frames[static_cast<size_t>(c.index)], extrude))
            return ExportResult::Fail(ExportStatus::InvalidArgument);
    if (!sheet.Create(plan.width, plan.height))
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    for (const SheetCell& c : plan.cells) {
        const RgbaFrame& frame = frames[static_cast<size_t>(c.index)];
        for (int32_t y = -extrude; y < c.h + extrude; ++y)
            CopyExtrudedRow(frame, y, extrude, sheet.Pixel(c.x - extrude, c.y + y));
    }
    return {};
}
