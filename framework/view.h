// Views: the window that shows a document inside a frame. The framework
// calls OnDraw for every paint, every printed page and every preview page.
#pragma once

#include "framework/dc.h"
#include "framework/print_info.h"
#include "framework/wnd.h"

class CDocument;

class CView : public CWnd {
public:
    CView();
    ~CView() override; // leaves its document (which may then close)
    static constexpr const char kClassName[] = "CView";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CView>(); }

    CDocument* GetDocument() const { return m_pDocument; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override; // the default class when none is named
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnDraw(CDC* pDC) = 0;
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo); // default: DoPreparePrinting
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);                   // default: OnDraw
    virtual void OnInitialUpdate();                                      // default: OnUpdate
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint); // default: repaint

    // The application's printer; asks with the print dialog unless the run
    // is direct or a preview. FALSE: cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Print (ID_FILE_PRINT asks for the printer, ID_FILE_PRINT_DIRECT does not)
    // and Print Preview; map the commands to them in the view's message map.
    void OnFilePrint();
    void OnFilePrintPreview();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnPaint() override;
    void PostNcDestroy() override; // deletes the view

    CDocument* m_pDocument = nullptr;

private:
    // Runs the page loop on a painter that is already open on the printer.
    void PrintPages(QPainter& painter, CPrintInfo& info);
    BOOL PrintToPrinter(QPrinter& printer, CPrintInfo& info);
};
