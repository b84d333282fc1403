// The state of one print or preview run.
#pragma once

#include "framework/afx_types.h"

class QPrinter;

struct CPrintInfo {
    BOOL m_bDirect = FALSE;  // print without asking (Print Direct)
    BOOL m_bPreview = FALSE; // drawing into the preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    CRect m_rectDraw; // the page's printable area, in device units
    QPrinter* m_pPrinter = nullptr;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
};
