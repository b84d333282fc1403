// The sprite document: one opened TYX container, decoded. The document owns
// the loaded sprite; its public fields are views of it, filled at open. Each
// view's image block stays locked from OnOpenDocument to DeleteContents, so
// painting finds its pixels without parsing headers. The fields are public:
// the view and the main frame read and write them directly.
#pragma once

#include <functional>

#include <cstdint>
#include <optional>

#include "container/container_fault.h"
#include "container/format.h"
#include "container/sprite.h"
#include "framework/document.h"
#include "image/dib.h"
#include "platform/block_owner.h"

class CTyxDoc : public CDocument {
public:
    CTyxDoc();
    ~CTyxDoc() override;

    void Serialize(std::iostream& archive) override; // reads and writes nothing
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    void DeleteContents() override; // frees all sixteen block slots
    BOOL OnNewDocument() override;
    // Loads the container (16-bit images, at most 8 views). FALSE: the
    // framework discards the document; blocks already stored are freed by
    // DeleteContents then.
    BOOL OnOpenDocument(const char* lpszPathName) override;
    // Tells m_beforeClose first, while the colours are still there.
    void OnCloseDocument() override;

    // Told once as the document closes (its windows still open); the
    // application keeps the file's colours there.
    std::function<void(const CTyxDoc&)> m_beforeClose;

    int32_t m_nFlags = 0;
    int32_t m_nWidth[kTyxMaxViews] = {};
    int32_t m_nHeight[kTyxMaxViews] = {};
    int32_t m_nStride[kTyxMaxViews] = {};
    MemHandle m_hImage[kTyxMaxViews] = {};
    BITMAPINFOHEADER* m_pImageInfo[kTyxMaxViews] = {};
    uint8_t* m_pImageBits[kTyxMaxViews] = {};
    MemHandle m_hMask[kTyxMaxViews] = {};
    COLORREF m_colors[kTyxMaxViews] = {};
    int32_t m_nViews = 0;
    int32_t m_nCycles = 0;
    int32_t m_nCurView = 0;
    int32_t m_nCurCycle = 0;

    // Beyond the fields the view and the main frame share: the whole header
    // as read (geometry, offsets, scale) and why the last open failed.
    TyxHeader m_header{};
    ContainerStatus m_loadStatus{};

    // The sprite the document holds, for the view and export to read; the
    // document keeps owning it.
    const LoadedSprite& Sprite() const { return m_sprite; }
    // Takes `sprite` as a load with `status` left it: the document owns its
    // blocks from now on and, when the load succeeded, locks and measures
    // each view's image. Gives whether the document holds the container.
    bool TakeSprite(LoadedSprite sprite, ContainerStatus status);

private:
    void LockImages();
    void ReleaseSprite();

    LoadedSprite m_sprite;
    std::optional<BlockLock> m_imageLocks[kTyxMaxViews];
};
