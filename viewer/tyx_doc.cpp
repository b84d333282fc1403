#include "viewer/tyx_doc.h"

#include <algorithm>

#include "container/sprite.h"

namespace {

CTyxDoc::OpenHook g_openHook = nullptr;

} // namespace

CTyxDoc::CTyxDoc() = default;
CTyxDoc::~CTyxDoc() = default;

void CTyxDoc::Serialize(CArchive&) {}

BOOL CTyxDoc::IsModified() {
    return CDocument::IsModified();
}

void CTyxDoc::SetModifiedFlag(BOOL bModified) {
    CDocument::SetModifiedFlag(bModified);
}

void CTyxDoc::DeleteContents() {
    for (int i = 0; i < kTyxMaxViews; ++i) {
        if (m_hImage[i]) {
            FreeDib(m_hImage[i]); // one unlock, then free
            m_hImage[i] = nullptr;
        }
        if (m_hMask[i]) {
            FreeDib(m_hMask[i]);
            m_hMask[i] = nullptr;
        }
    }
    CDocument::DeleteContents();
}

BOOL CTyxDoc::OnNewDocument() {
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

CTyxDoc::OpenHook CTyxDoc::SetOpenHook(OpenHook hook) {
    OpenHook previous = g_openHook;
    g_openHook = hook;
    return previous;
}

BOOL CTyxDoc::OnOpenDocument(LPCTSTR lpszPathName) {
    const BOOL opened = LoadContainer(lpszPathName);
    if (g_openHook)
        g_openHook(*this, lpszPathName, opened);
    return opened;
}

BOOL CTyxDoc::LoadContainer(LPCTSTR lpszPathName) {
    LoadedSprite sprite;
    m_loadStatus = lpszPathName ? LoadSprite(lpszPathName, LoadOptions{}, &sprite)
                                : ContainerStatus{ContainerFault::NullPath};
    if (sprite.headerRead) {
        m_header = sprite.header;
        m_nViews = sprite.views;
        m_nCycles = sprite.header.cycles;
        m_nFlags = static_cast<int32_t>(sprite.header.flags);
        m_memoryBound = sprite.memoryBound;
    }
    // The document owns the blocks from the moment they are stored, also
    // when the load failed part-way.
    HandOverBlocks(sprite, m_hImage, m_hMask);
    if (!m_loadStatus.ok())
        return FALSE;
    const int views = std::min(m_nViews, kTyxMaxViews);
    for (int i = 0; i < views; ++i) {
        if (!m_hImage[i])
            continue;
        auto* info = static_cast<BITMAPINFOHEADER*>(MemLock(m_hImage[i]));
        if (!info)
            continue;
        m_pImageInfo[i] = info;
        m_pImageBits[i] = DibBits(info);
        m_nStride[i] = int32_t(DibStride(uint64_t(uint32_t(info->biWidth)), info->biBitCount));
        m_nWidth[i] = info->biWidth;
        m_nHeight[i] = info->biHeight;
    }
    return TRUE;
}
