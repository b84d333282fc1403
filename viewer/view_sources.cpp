/*
 * Gathers what one paint needs from a document: the strip of a view, its locked mask and the
 * colours. An index outside the view arrays gives a null mask and an empty image instead of a read
 * past their ends.
 */
#include "viewer/view_sources.h"

#include <algorithm>

#include "export/sprite_frame.h"

namespace {

bool IsViewIndex(int32_t view) {
    return view >= 0 && view < kTyxMaxViews;
}

} // namespace

// Members are initialised in declaration order: the lock first, then the empty m_source, then
// m_described, whose initialiser fills m_source. Declaring m_source last would wipe the
// description again.
MaskLock::MaskLock(MemHandle mask) : m_lock(mask), m_described(MaskSourceOf(m_lock, &m_source)) {}

MemHandle MaskOf(const CTyxDoc& doc, int32_t view) {
    return IsViewIndex(view) ? doc.m_hMask[view] : nullptr;
}

MemHandle CurrentMask(const CTyxDoc& doc) {
    return MaskOf(doc, doc.m_nCurView);
}

ComposeInput ComposeInputOf(const CTyxDoc& doc, const MaskSource* mask) {
    return ComposeInputFor(doc, doc.m_nCurView, doc.m_nCurCycle, mask);
}

ComposeInput ComposeInputFor(const CTyxDoc& doc, int32_t view, int32_t cycle,
                             const MaskSource* mask) {
    ComposeInput input{};
    input.cycles = doc.m_nCycles;
    input.curCycle = cycle;
    input.image = ImageSource{nullptr, 0, 0, 0};
    if (const int32_t v = view; IsViewIndex(v))
        input.image =
            ImageSource{doc.m_pImageBits[v], doc.m_nWidth[v], doc.m_nHeight[v], doc.m_nStride[v]};
    input.mask = mask;
    std::copy(std::begin(doc.m_colors), std::end(doc.m_colors), input.colors);
    return input;
}
