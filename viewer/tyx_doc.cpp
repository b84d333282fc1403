#include "viewer/tyx_doc.h"

#include <algorithm>

#include "container/loader.h"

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

BOOL CTyxDoc::OnOpenDocument(LPCTSTR lpszPathName) {
    const TyxResult status =
        UnpackTyx(lpszPathName, 16, kTyxMaxViews, m_hImage, m_hMask, &m_nViews, &m_nCycles,
                  &m_nFlags, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (status != S_OK)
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
