// The sprite document: one opened TYX container, decoded. Each view's image
// block stays locked from OnOpenDocument to DeleteContents, so painting
// reads pixels without locking or parsing headers. The fields are public:
// the view and the main frame read and write them directly.
#pragma once

#include <cstdint>

#include "container/container_fault.h"
#include "container/format.h"
#include "framework/document.h"
#include "image/dib.h"
#include "platform/allocation_budget.h"

class CTyxDoc : public CDocument {
public:
    CTyxDoc();
    ~CTyxDoc() override;

    void Serialize(CArchive& ar) override; // reads and writes nothing
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    void DeleteContents() override; // frees all sixteen block slots
    BOOL OnNewDocument() override;
    // Loads the container (16-bit images, at most 8 views). FALSE: the
    // framework discards the document; blocks already stored are freed by
    // DeleteContents then.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;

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
    uint64_t m_memoryBound = kAllocationFloor; // what exports of the sprite may allocate
    ContainerStatus m_loadStatus{};

    // Told at the end of every OnOpenDocument, opened or not, so the
    // application can say what happened (the document shows nothing itself).
    using OpenHook = void (*)(CTyxDoc& doc, LPCTSTR lpszPathName, BOOL bOpened);
    static OpenHook SetOpenHook(OpenHook hook); // gives the previous one

private:
    BOOL LoadContainer(LPCTSTR lpszPathName);
};
