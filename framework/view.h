// The view base: a widget that shows its document (its paint event calls
// OnDraw), hears its activation changes, and prints and previews what
// OnDraw draws, page by page.
#pragma once

#include <QRect>
#include <QWidget>

#include "framework/command.h"

class CDocument;
class QPainter;
class QPrinter;

// The state of one print or preview run.
struct PrintJob {
    BOOL m_bDirect = FALSE, m_bPreview = FALSE; // print without asking / into the preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nMinPage = 1, m_nMaxPage = 1, m_nCurPage = 1;
    QRect m_rectDraw; // the page's printable area, in device units
    QPrinter* m_pPrinter = nullptr;
};

class CView : public QWidget, public CommandTarget {
public:
    CView() = default;
    ~CView() override; // leaves the document (its last view closes it)

    CDocument* GetDocument() const { return m_pDocument; }
    // The document window (QMdiSubWindow) that holds the view, or null.
    QWidget* GetParentFrame() const;

    virtual void OnDraw(QPainter* pDC) = 0;
    virtual void OnInitialUpdate() { update(); }
    // The view gains (bActivate) or loses activation; the base takes the focus.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    virtual BOOL OnPreparePrinting(PrintJob* pInfo) { return DoPreparePrinting(pInfo); }
    virtual void OnBeginPrinting(QPainter*, PrintJob*) {}
    virtual void OnEndPrinting(QPainter*, PrintJob*) {}
    // One page: the picture OnDraw makes at the view's size, at the top left
    // of the printable area, as large as fits but no larger than on screen,
    // pixels kept sharp.
    virtual void OnPrint(QPainter* pDC, PrintJob* pInfo);
    // The application's printer; asks with the print dialog unless direct or preview.
    BOOL DoPreparePrinting(PrintJob* pInfo);
    void OnFilePrint(BOOL bDirect = FALSE);
    void OnFilePrintPreview();
    // Runs the page steps on `painter` (begin, each page, end).
    void PrintPages(QPainter& painter, PrintJob& info);

    CDocument* m_pDocument = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
