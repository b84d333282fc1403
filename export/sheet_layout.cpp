/*
 * Works out where sprite frames go in one sheet, then copies their pixels there. Planning
 * validates the frames, places them by grid or packing, and checks the total size in 64 bits
 * before narrowing it to the plan's fields. Measuring runs the same placement but returns the size
 * unchecked, so it agrees with planning even for sheets too large to make. Composing takes a
 * finished plan and pictures in the order of its cells.
 */
#include "export/sheet_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace {

// Each view and cycle pair may occur once, since the grid has a single cell for it; insert reports
// false on a repeat.
bool Valid(const std::vector<SheetFrame>& frames) {
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const SheetFrame& f : frames)
        if (f.view < 0 || f.cycle < 0 || f.width <= 0 || f.height <= 0 ||
            !seen.insert({f.view, f.cycle}).second)
            return false;
    return !frames.empty();
}

// Start of each key's band when the bands are laid side by side in key order.
std::map<int32_t, int64_t> BandStarts(const std::map<int32_t, int32_t>& extent, int64_t* total) {
    std::map<int32_t, int64_t> starts;
    *total = 0;
    // Keys that don't occur take no room: extents 10 for key 0 and 5 for key 2 give starts 0 and
    // 10 and a total of 15.
    for (const auto& [key, size] : extent) {
        starts[key] = *total;
        *total += size;
    }
    return starts;
}

void PlanGrid(const std::vector<SheetFrame>& frames, SheetPlan& plan, int64_t* w, int64_t* h) {
    std::map<int32_t, int32_t> rowHeight, columnWidth;
    for (const SheetFrame& f : frames) {
        rowHeight[f.view] = std::max(rowHeight[f.view], f.height);
        columnWidth[f.cycle] = std::max(columnWidth[f.cycle], f.width);
    }
    const std::map<int32_t, int64_t> y = BandStarts(rowHeight, h);
    const std::map<int32_t, int64_t> x = BandStarts(columnWidth, w);
    // A start beyond INT32_MAX is clamped only to fit the cell; the total keeps its true value, so
    // SheetFits still refuses the sheet.
    for (const SheetFrame& f : frames)
        plan.cells.push_back(
            {f.view, f.cycle, static_cast<int32_t>(std::min<int64_t>(x.at(f.cycle), INT32_MAX)),
             static_cast<int32_t>(std::min<int64_t>(y.at(f.view), INT32_MAX)), f.width, f.height});
}

void PlanPacked(const std::vector<SheetFrame>& frames, SheetPlan& plan, int64_t* w, int64_t* h) {
    int64_t area = 0, widest = 0;
    for (const SheetFrame& f : frames) {
        area += int64_t{f.width} * f.height;
        widest = std::max<int64_t>(widest, f.width);
    }
    // Five 10 x 10 frames have area 500, so the limit is 23: two fit a row and the sheet becomes
    // 20 x 30. The widest frame is the minimum, so no frame is wider than a row.
    const int64_t limit =
        std::max(widest, static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(area)))));
    int64_t x = 0, y = 0, rowHeight = 0;
    *w = 0;
    for (const SheetFrame& f : frames) {
        if (x > 0 && x + f.width > limit) {
            y += rowHeight;
            x = rowHeight = 0;
        }
        plan.cells.push_back(
            {f.view, f.cycle, static_cast<int32_t>(std::min<int64_t>(x, INT32_MAX)),
             static_cast<int32_t>(std::min<int64_t>(y, INT32_MAX)), f.width, f.height});
        x += f.width;
        rowHeight = std::max<int64_t>(rowHeight, f.height);
        *w = std::max(*w, x);
    }
    *h = y + rowHeight;
}

// The cells and the size; false when the frames make no sheet.
bool Lay(const std::vector<SheetFrame>& frames, SheetLayout layout, SheetPlan& plan,
         SheetSize* size) {
    if (!Valid(frames))
        return false;
    if (layout == SheetLayout::Grid)
        PlanGrid(frames, plan, &size->width, &size->height);
    else
        PlanPacked(frames, plan, &size->width, &size->height);
    return true;
}

} // namespace

// The sides are checked first so that their product, below 2^62, can't overflow 64 bits.
bool SheetFits(SheetSize size) {
    return size.width > 0 && size.height > 0 && size.width <= INT32_MAX &&
           size.height <= INT32_MAX && size.width * size.height <= kMaxFrameBytes / 4;
}

SheetSize MeasureSheet(const std::vector<SheetFrame>& frames, SheetLayout layout) {
    SheetPlan plan;
    SheetSize size;
    return Lay(frames, layout, plan, &size) ? size : SheetSize{};
}

ExportResult PlanSheet(const std::vector<SheetFrame>& frames, SheetLayout layout, SheetPlan& plan) {
    // Placement appends to the cells, so a plan used before must be emptied first.
    plan = SheetPlan{};
    SheetSize size;
    if (!Lay(frames, layout, plan, &size))
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    if (!SheetFits(size)) {
        plan = SheetPlan{};
        return ExportResult::Fail(ExportStatus::TooLarge);
    }
    const int64_t w = size.width;
    const int64_t h = size.height;
    plan.width = static_cast<int32_t>(w);
    plan.height = static_cast<int32_t>(h);
    return {};
}

ExportResult ComposeSheet(const SheetPlan& plan, const std::vector<RgbaFrame>& frames,
                          RgbaFrame& sheet) {
    if (frames.size() != plan.cells.size())
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    // All pairs are checked before the sheet is created, so a mismatch leaves the caller's picture
    // as it was.
    for (size_t i = 0; i < frames.size(); ++i) {
        const SheetCell& c = plan.cells[i];
        if (!frames[i].IsConsistent() || frames[i].width != c.w || frames[i].height != c.h ||
            int64_t{c.x} + c.w > plan.width || int64_t{c.y} + c.h > plan.height)
            return ExportResult::Fail(ExportStatus::InvalidArgument);
    }
    if (!sheet.Create(plan.width, plan.height))
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    for (size_t i = 0; i < frames.size(); ++i) {
        const SheetCell& c = plan.cells[i];
        // Copied row by row, because a frame's rows are not adjacent in a sheet wider than the
        // frame.
        for (int32_t y = 0; y < c.h; ++y)
            std::memcpy(sheet.Pixel(c.x, c.y + y), frames[i].Pixel(0, y),
                        4 * static_cast<size_t>(c.w));
    }
    return {};
}
