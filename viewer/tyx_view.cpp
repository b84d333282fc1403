#include "viewer/tyx_view.h"

#include <QTimer>
#include <cstring>

#include "framework/message_box.h"
#include "framework/win_app.h"
#include "viewer/view_sources.h"

namespace {

CTyxView::ActivationHook g_activationHook = nullptr;
bool g_surfaceFailurePending = false;

// Told after the paint has ended (a modal box inside a paint would paint
// again beneath it); one box at a time however often the paint fails.
void ReportSurfaceFailure() {
    if (g_surfaceFailurePending)
        return;
    g_surfaceFailurePending = true;
    QTimer::singleShot(0, [] {
        AfxMessageBox("CreateDIBSection failed!", MB_OK);
        g_surfaceFailurePending = false;
    });
}

void DrawErrorPicture(CDC* pDC, int width, int height, const char* text) {
    pDC->PatBlt(0, 0, width, height, BLACKNESS);
    pDC->SetTextColor(RGB(255, 0, 0));
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(0, 0, text, int(std::strlen(text)));
}

} // namespace

CTyxView::CTyxView() = default;
CTyxView::~CTyxView() = default;

const MessageMap* CTyxView::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommand(ID_FILE_PRINT, &CView::OnFilePrint),
        MapCommand(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint),
        MapCommand(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview),
    };
    static const MessageMap map{CView::GetMessageMap(), entries};
    return &map;
}

CTyxDoc* CTyxView::GetDocument() const {
    return dynamic_cast<CTyxDoc*>(m_pDocument);
}

BOOL CTyxView::PreCreateWindow(CREATESTRUCT& cs) {
    CWinApp* app = AfxGetApp();
    HICON icon = app ? app->LoadIcon(kTyxViewIconResource) : nullptr;
    cs.lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, icon);
    return CView::PreCreateWindow(cs);
}

void CTyxView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    if (CTyxDoc* doc = GetDocument(); doc && g_activationHook)
        g_activationHook(*this, *doc, bActivate);
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

CTyxView::ActivationHook CTyxView::SetActivationHook(ActivationHook hook) {
    ActivationHook previous = g_activationHook;
    g_activationHook = hook;
    return previous;
}

void CTyxView::OnDraw(CDC* pDC) {
    const CTyxDoc* doc = GetDocument();
    if (!doc)
        return;
    const MaskLock mask(CurrentMask(*doc)); // locked for the paint
    const ComposeInput input = ComposeInputOf(*doc, mask.Source());
    if (!NeedsSurface(input))
        return; // no cycles: nothing is drawn
    CRect client;
    GetClientRect(&client); // the window's size, also on paper
    Surface565 surface;
    if (!surface.Create(client.Width(), client.Height())) {
        ReportSurfaceFailure();
        return; // the surface does not exist: nothing is written or shown
    }
    const ComposeOutcome outcome = ComposeView(input, surface);
    if (outcome == ComposeOutcome::Drawn)
        pDC->DrawRgb565(0, 0, surface.width, surface.height, surface.bytes.data(), surface.stride);
    else if (const char* text = OutcomeText(outcome))
        DrawErrorPicture(pDC, client.Width(), client.Height(), text);
}

BOOL CTyxView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}
void CTyxView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CTyxView::OnEndPrinting(CDC*, CPrintInfo*) {}
