// What a paint of a sprite document hands to the compositing unit: the
// current view's image strip, its mask (locked for the paint) and the tints.
#pragma once

#include "platform/block_owner.h"
#include "viewer/compose/compose.h"
#include "viewer/tyx_doc.h"

// Locks a 4-bit mask block for one paint and describes it; no block (or one
// too short for its header) gives no source.
class MaskLock {
public:
    explicit MaskLock(MemHandle mask);

    const MaskSource* Source() const { return m_described ? &m_source : nullptr; }

private:
    BlockLock m_lock;
    MaskSource m_source{};
    bool m_described = false;
};

// The mask block of view `view`, or null (also for a view outside 0..7).
MemHandle MaskOf(const CTyxDoc& doc, int32_t view);
// The current view's mask block, or null (also for a current view outside 0..7).
MemHandle CurrentMask(const CTyxDoc& doc);

// The input of one paint: cycles, the current cycle, the current view's strip
// (empty for a view outside 0..7), the mask and the document's colours.
ComposeInput ComposeInputOf(const CTyxDoc& doc, const MaskSource* mask);
// The same for any view and cycle of the document.
ComposeInput ComposeInputFor(const CTyxDoc& doc, int32_t view, int32_t cycle,
                             const MaskSource* mask);
