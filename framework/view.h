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
    bool m_bDirect = false, m_bPreview = false; // print without asking / into the preview
    bool m_bContinuePrinting = true;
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
    virtual void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView);

    virtual bool OnPreparePrinting(PrintJob* pInfo) { return DoPreparePrinting(pInfo); }
    virtual void OnBeginPrinting(QPainter*, PrintJob*) {}
    virtual void OnEndPrinting(QPainter*, PrintJob*) {}
    // One page: the picture OnDraw makes at the view's size, at the top left
    // of the printable area, as large as fits but no larger than on screen,
    // pixels kept sharp.
    virtual void OnPrint(QPainter* pDC, PrintJob* pInfo);
    // The application's printer; asks with the print dialog unless direct or preview.
    bool DoPreparePrinting(PrintJob* pInfo);
    void OnFilePrint(bool bDirect = false);
    void OnFilePrintPreview();
    // Runs the page steps on `painter` (begin, each page, end).
    void PrintPages(QPainter& painter, PrintJob& info);

    CDocument* m_pDocument = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
