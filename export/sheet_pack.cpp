/*
 * Spreads frames over one or more sheets, leaving room for padding and extruded edges. Each frame
 * first gets a slot, at least its size with edges; a planner then places the slots in the given
 * order, breaking rows at a width limit and pages at a height limit. LaySheetPages returns the
 * cells with a separate 64-bit size per page, and PlanSheetPages refuses sizes that don't fit
 * before writing them into the plans.
 */
#include "export/sheet_pack.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

struct Slot {
    int64_t width = 0, height = 0; // the frame with its extruded edges
};

bool ValidFrames(const std::vector<SheetFrame>& frames) {
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const SheetFrame& f : frames)
        if (f.view < 0 || f.cycle < 0 || f.width <= 0 || f.height <= 0 ||
            !seen.insert({f.view, f.cycle}).second)
            return false;
    return !frames.empty();
}

// Gives 512 for both 300 and 512, and 1 for anything up to 1.
int64_t PowerOfTwoAtLeast(int64_t n) {
    int64_t p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// Grid slots share their column's width and their view's height, so the
// frames of every view line up; packed slots are the frames' own.
std::vector<Slot> Slots(const std::vector<SheetFrame>& frames, SheetLayout layout,
                        int32_t extrude) {
    std::map<int32_t, int64_t> columnWidth;
    std::map<int32_t, int64_t> rowHeight;
    for (const SheetFrame& f : frames) {
        columnWidth[f.cycle] =
            std::max<int64_t>(columnWidth[f.cycle], f.width + 2 * int64_t{extrude});
        rowHeight[f.view] = std::max<int64_t>(rowHeight[f.view], f.height + 2 * int64_t{extrude});
    }
    std::vector<Slot> slots;
    for (const SheetFrame& f : frames) {
        if (layout == SheetLayout::Grid)
            slots.push_back({columnWidth[f.cycle], rowHeight[f.view]});
        else
            slots.push_back({f.width + 2 * int64_t{extrude}, f.height + 2 * int64_t{extrude}});
    }
    return slots;
}

// How wide a row may grow: a packed sheet aims at a square, a grid has no aim
// of its own; the largest size caps both.
int64_t RowLimit(const std::vector<Slot>& slots, SheetLayout layout, int64_t padding,
                 int64_t side) {
    int64_t limit = INT64_MAX;
    if (layout == SheetLayout::Packed) {
        double area = 0;
        int64_t widest = 0;
        for (const Slot& s : slots) {
            // Four 10 x 10 slots with padding 2 count 4 x 144 = 576, so the limit is 24: two slots
            // take 22 and a third would reach 34.
            area +=
                static_cast<double>(s.width + padding) * static_cast<double>(s.height + padding);
            widest = std::max(widest, s.width);
        }
        limit = std::max(widest, static_cast<int64_t>(std::ceil(std::sqrt(area))));
    }
    return side > 0 ? std::min(limit, side) : limit;
}

// Tracks where the next slot goes on the current page. m_x and m_y already include the padding
// after the last slot or row, so it is subtracted again when a page is measured. Call Place for
// each frame, then Finish once, then read pages.
class PagePlanner {
public:
    PagePlanner(int64_t rowLimit, int64_t side, int64_t padding, int32_t extrude)
        : m_rowLimit(rowLimit), m_side(side), m_padding(padding), m_extrude(extrude) {}

    void Place(const SheetFrame& f, const Slot& s, bool newRow) {
        if (m_x > 0 && (newRow || m_x + s.width > m_rowLimit))
            CloseRow();
        // Tested after the row break, so m_y is the row the slot would really join. The check on
        // m_x and m_y keeps an empty page from being left behind. A tall packed slot can also end
        // a page in the middle of a row.
        if (m_side > 0 && (m_x > 0 || m_y > 0) && m_y + s.height > m_side)
            NextPage();
        if (m_pages.empty())
            m_pages.emplace_back();
        // The cell is the picture alone, moved in by the extrusion from its slot's corner; the
        // index runs on across pages.
        SheetCell cell{f.view,
                       f.cycle,
                       static_cast<int32_t>(m_x + m_extrude),
                       static_cast<int32_t>(m_y + m_extrude),
                       f.width,
                       f.height,
                       m_index++,
                       {}};
        m_pages.back().cells.push_back(cell);
        m_x += s.width + m_padding;
        m_width = std::max(m_width, m_x - m_padding);
        m_rowHeight = std::max(m_rowHeight, s.height);
    }

    std::vector<std::pair<int64_t, int64_t>> Finish() {
        CloseRow();
        m_sizes.push_back({m_width, m_y - m_padding});
        return m_sizes;
    }

    std::vector<SheetPlan>& pages() { return m_pages; }

private:
    void CloseRow() {
        // Zero means the row is already closed, so when NextPage follows a row break in Place the
        // padding isn't added twice.
        if (m_rowHeight > 0)
            m_y += m_rowHeight + m_padding;
        m_x = 0;
        m_rowHeight = 0;
    }
    void NextPage() {
        CloseRow();
        m_sizes.push_back({m_width, m_y - m_padding});
        m_pages.emplace_back();
        m_width = 0;
        m_y = 0;
    }

    int64_t m_rowLimit, m_side, m_padding;
    int32_t m_extrude;
    int64_t m_x = 0, m_y = 0, m_rowHeight = 0, m_width = 0;
    int32_t m_index = 0;
    std::vector<SheetPlan> m_pages;
    std::vector<std::pair<int64_t, int64_t>> m_sizes;
};

SheetSize PowerOfTwoSize(SheetSize size) {
    return {PowerOfTwoAtLeast(size.width), PowerOfTwoAtLeast(size.height)};
}

} // namespace

int32_t SheetSideLimit(const SheetPacking& packing) {
    if (packing.maxSize <= 0 || !packing.powerOfTwo)
        return std::max(packing.maxSize, 0);
    // For 1000 this stops at 512. Comparing with half the maximum keeps p * 2 from overflowing,
    // and a page within this limit can later be rounded up to a power of two without passing the
    // maximum.
    int32_t p = 1;
    while (p <= packing.maxSize / 2)
        p *= 2;
    return p;
}

bool LaySheetPages(const std::vector<SheetFrame>& frames, SheetLayout layout,
                   const SheetPacking& packing, std::vector<SheetPlan>& pages,
                   std::vector<SheetSize>& sizes) {
    pages.clear();
    sizes.clear();
    if (!ValidFrames(frames) || packing.padding < 0 || packing.extrude < 0 || packing.maxSize < 0)
        return false;
    const int64_t side = SheetSideLimit(packing);
    const std::vector<Slot> slots = Slots(frames, layout, packing.extrude);
    // Place puts a slot on an empty page without testing its height, so oversized slots must be
    // refused here.
    for (const Slot& s : slots)
        if (side > 0 && (s.width > side || s.height > side))
            return false;
    PagePlanner planner(RowLimit(slots, layout, packing.padding, side), side, packing.padding,
                        packing.extrude);
    for (size_t i = 0; i < frames.size(); ++i) {
        // Only neighbours are compared, so a grid needs each view's frames together, and the same
        // cycles in the same order for its columns to line up.
        const bool newView = i > 0 && frames[i].view != frames[i - 1].view;
        planner.Place(frames[i], slots[i], layout == SheetLayout::Grid && newView);
    }
    // Finish adds the last page's size, so sizes[i] belongs to pages[i].
    for (const auto& [w, h] : planner.Finish())
        sizes.push_back(packing.powerOfTwo ? PowerOfTwoSize({w, h}) : SheetSize{w, h});
    pages = std::move(planner.pages());
    return true;
}

ExportResult PlanSheetPages(const std::vector<SheetFrame>& frames, SheetLayout layout,
                            const SheetPacking& packing, std::vector<SheetPlan>& pages) {
    std::vector<SheetSize> sizes;
    if (!LaySheetPages(frames, layout, packing, pages, sizes))
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    // One page that doesn't fit drops them all, so the caller gets no partial set.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!SheetFits(sizes[i])) {
            pages.clear();
            return ExportResult::Fail(ExportStatus::TooLarge);
        }
        pages[i].width = static_cast<int32_t>(sizes[i].width);
        pages[i].height = static_cast<int32_t>(sizes[i].height);
    }
    return {};
}
