#include "framework/view.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "framework/document.h"
#include "framework/frame_wnd.h"
#include "framework/message_box.h"
#include "framework/resources.h"
#include "framework/win_app.h"

namespace {

constexpr UINT AFX_IDP_FAILED_TO_START_PRINT = 0xF11C;

QWidget* DialogParent(CView& view) {
    CFrameWnd* frame = view.GetParentFrame();
    CWnd* main = AfxGetMainWnd();
    if (main && main->GetSafeHwnd())
        return main->GetSafeHwnd();
    return frame ? frame->GetSafeHwnd() : view.GetSafeHwnd();
}

void ReportPrintFailure() {
    const char* text = AfxLoadString(AFX_IDP_FAILED_TO_START_PRINT);
    AfxMessageBox(text ? text : "Printing could not start.");
}

} // namespace

CView::CView() = default;

CView::~CView() {
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    if (m_pDocument)
        m_pDocument->RemoveView(this); // may close the document
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxDefaultWndClass();
    cs.style |= WS_CHILD;
    return CWnd::PreCreateWindow(cs);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    if (bActivate && pActivateView == this)
        SetFocus();
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    // Without a known last page, one page is printed.
    if (pInfo && pDC->IsPrinting() && pInfo->GetMaxPage() == UINT(-1))
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}
void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}
void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::PostNcDestroy() {
    delete this;
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    CWinApp* app = AfxGetApp();
    if (!pInfo || !app)
        return FALSE;
    pInfo->m_pPrinter = &app->GetPrinter();
    if (pInfo->m_bPreview || pInfo->m_bDirect)
        return TRUE;
    QPrintDialog dialog(pInfo->m_pPrinter, DialogParent(*this));
    dialog.setMinMax(int(pInfo->GetMinPage()), int(pInfo->GetMaxPage()));
    return dialog.exec() == QDialog::Accepted;
}

void CView::PrintPages(QPainter& painter, CPrintInfo& info) {
    CDC dc(&painter, TRUE);
    painter.setFont(GetSafeHwnd() ? GetSafeHwnd()->font() : painter.font());
    const QRect page = painter.viewport();
    info.m_rectDraw = CRect(0, 0, page.width(), page.height());
    info.m_bContinuePrinting = TRUE;
    OnBeginPrinting(&dc, &info);
    for (UINT number = info.GetMinPage(); number <= info.GetMaxPage(); ++number) {
        info.m_nCurPage = number;
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        if (number > info.GetMinPage())
            static_cast<QPrinter*>(painter.device())->newPage();
        OnPrint(&dc, &info);
        if (number == UINT(-1))
            break;
    }
    OnEndPrinting(&dc, &info);
}

BOOL CView::PrintToPrinter(QPrinter& printer, CPrintInfo& info) {
    QPainter painter;
    if (!painter.begin(&printer))
        return FALSE;
    PrintPages(painter, info);
    return painter.end();
}

void CView::OnFilePrint() {
    CPrintInfo info;
    info.m_bDirect = GetCurrentCommandId() == ID_FILE_PRINT_DIRECT;
    if (!OnPreparePrinting(&info) || !info.m_pPrinter)
        return;
    if (!PrintToPrinter(*info.m_pPrinter, info))
        ReportPrintFailure();
}

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info) || !info.m_pPrinter)
        return;
    QPrintPreviewDialog preview(info.m_pPrinter, DialogParent(*this));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [this, &info](QPrinter* p) {
        QPainter painter;
        if (!painter.begin(p))
            return;
        PrintPages(painter, info);
    });
    preview.exec();
}
