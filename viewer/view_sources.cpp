#include "viewer/view_sources.h"

#include <algorithm>

namespace {

bool IsViewIndex(int32_t view) {
    return view >= 0 && view < kTyxMaxViews;
}

} // namespace

MaskLock::MaskLock(MemHandle mask) {
    const uint64_t blockSize = MemSize(mask);
    if (!mask || blockSize < sizeof(BITMAPINFOHEADER))
        return;
    auto* start = static_cast<const uint8_t*>(MemLock(mask));
    if (!start)
        return;
    m_block = mask;
    m_locked = true;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(start);
    const uint8_t* bits = DibBits(header);
    const uint64_t offset = uint64_t(bits - start);
    m_source.bits = bits;
    m_source.size = offset < blockSize ? blockSize - offset : 0;
    m_source.width = header->biWidth;
    m_source.height = header->biHeight;
    m_source.bitCount = header->biBitCount;
}

MaskLock::~MaskLock() {
    if (m_locked)
        MemUnlock(m_block);
}

MemHandle CurrentMask(const CTyxDoc& doc) {
    return IsViewIndex(doc.m_nCurView) ? doc.m_hMask[doc.m_nCurView] : nullptr;
}

ComposeInput ComposeInputOf(const CTyxDoc& doc, const MaskSource* mask) {
    ComposeInput input{};
    input.cycles = doc.m_nCycles;
    input.curCycle = doc.m_nCurCycle;
    input.image = ImageSource{nullptr, 0, 0, 0};
    if (const int32_t v = doc.m_nCurView; IsViewIndex(v))
        input.image =
            ImageSource{doc.m_pImageBits[v], doc.m_nWidth[v], doc.m_nHeight[v], doc.m_nStride[v]};
    input.mask = mask;
    std::copy(std::begin(doc.m_colors), std::end(doc.m_colors), input.colors);
    return input;
}
