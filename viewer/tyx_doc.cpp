/*
 * Holds one decoded sprite and keeps the public fields in step with it. Opening a file loads a
 * sprite and passes it, with its status, to TakeSprite, which drops the old one, copies the header
 * fields and handles, and locks the images only if the load succeeded. ReleaseSprite undoes the
 * locks and ownership, both on DeleteContents and before each new sprite.
 */
#include "viewer/tyx_doc.h"

#include <algorithm>
#include <utility>

CTyxDoc::CTyxDoc() = default;
CTyxDoc::~CTyxDoc() = default;

void CTyxDoc::Serialize(std::iostream&) {}

BOOL CTyxDoc::IsModified() {
    return CDocument::IsModified();
}

void CTyxDoc::SetModifiedFlag(BOOL bModified) {
    CDocument::SetModifiedFlag(bModified);
}

void CTyxDoc::OnCloseDocument() {
    // The callback is cleared before it is called, so closing again from inside it does not call
    // it twice.
    if (auto told = std::exchange(m_beforeClose, nullptr))
        told(*this);
    CDocument::OnCloseDocument();
}

void CTyxDoc::DeleteContents() {
    ReleaseSprite();
    CDocument::DeleteContents();
}

BOOL CTyxDoc::OnNewDocument() {
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

BOOL CTyxDoc::OnOpenDocument(const char* lpszPathName) {
    LoadedSprite sprite;
    // A null path also goes through TakeSprite, so m_loadStatus records the fault and the previous
    // sprite is released.
    const ContainerStatus status = lpszPathName ? LoadSprite(lpszPathName, LoadOptions{}, &sprite)
                                                : ContainerStatus{ContainerFault::NullPath};
    return TakeSprite(std::move(sprite), status) ? TRUE : FALSE; // the frame says what happened
}

bool CTyxDoc::TakeSprite(LoadedSprite sprite, ContainerStatus status) {
    ReleaseSprite();
    m_sprite = std::move(sprite);
    m_loadStatus = status;
    // Without a readable header these fields keep their earlier values.
    if (m_sprite.headerRead) {
        m_header = m_sprite.header;
        m_nViews = m_sprite.views;
        m_nCycles = m_sprite.header.cycles;
        m_nFlags = static_cast<int32_t>(m_sprite.header.flags);
    }
    // The handles are the document's from the moment the loader stored
    // them, also when the load failed part-way.
    for (int i = 0; i < kTyxMaxViews; ++i) {
        // Plain copies of handles that m_sprite still owns; nobody may free them through these
        // arrays.
        m_hImage[i] = m_sprite.images[i].get();
        m_hMask[i] = m_sprite.masks[i].get();
    }
    if (!m_loadStatus.ok())
        return false;
    LockImages();
    return true;
}

void CTyxDoc::LockImages() {
    // The view count comes from the sprite, so it is capped at the size of the arrays.
    const int views = std::min(m_nViews, kTyxMaxViews);
    for (int i = 0; i < views; ++i) {
        if (!m_hImage[i])
            continue;
        // The lock stays in m_imageLocks because the header and pixel pointers taken below are
        // usable only while it is held.
        BlockLock& lock = m_imageLocks[i].emplace(m_hImage[i]);
        auto* info = reinterpret_cast<BITMAPINFOHEADER*>(lock.bytes());
        if (!info) {
            m_imageLocks[i].reset();
            continue;
        }
        m_pImageInfo[i] = info;
        m_pImageBits[i] = DibBits(info);
        // DIB rows are padded to four bytes: 5 pixels at 16 bits take 10 bytes, giving a stride of
        // 12.
        m_nStride[i] = int32_t(DibStride(uint64_t(uint32_t(info->biWidth)), info->biBitCount));
        m_nWidth[i] = info->biWidth;
        m_nHeight[i] = info->biHeight;
    }
}

// Unlocks the images, then frees every block; the other fields keep their
// values, as the handles' owner only lets go of the blocks.
void CTyxDoc::ReleaseSprite() {
    for (std::optional<BlockLock>& lock : m_imageLocks)
        lock.reset();
    m_sprite = LoadedSprite{};
    std::fill(std::begin(m_hImage), std::end(m_hImage), nullptr);
    std::fill(std::begin(m_hMask), std::end(m_hMask), nullptr);
}
