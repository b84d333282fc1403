#include "viewer/tyx_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cstring>

#include "framework/message_box.h"
#include "viewer/frame_picture.h"
#include "viewer/view_overlay.h"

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

void DrawErrorPicture(QPainter& painter, QSize size, const char* text) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), QString::fromUtf8(text));
}

// The bottom-up RGB565 surface as a top-down image.
QImage SurfaceImage(const Surface565& surface) {
    QImage image(surface.width, surface.height, QImage::Format_RGB16);
    for (int row = 0; row < surface.height && !image.isNull(); ++row)
        std::memcpy(image.scanLine(surface.height - 1 - row),
                    surface.bytes.data() + size_t(row) * size_t(surface.stride),
                    size_t(surface.width) * 2);
    return image;
}

} // namespace

CTyxView::CTyxView() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setWindowIcon(QApplication::windowIcon());
}

CTyxDoc* CTyxView::GetDocument() const {
    return dynamic_cast<CTyxDoc*>(m_pDocument);
}

bool CTyxView::OnCmdMsg(UINT nID, CCmdUI* pState) {
    switch (nID) {
    case ID_FILE_PRINT:
        return TakeCommand(pState, [this] { OnFilePrint(); });
    case ID_FILE_PRINT_DIRECT:
        return TakeCommand(pState, [this] { OnFilePrint(TRUE); });
    case ID_FILE_PRINT_PREVIEW:
        return TakeCommand(pState, [this] { OnFilePrintPreview(); });
    default:
        return false;
    }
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

QSize CTyxView::sizeHint() const {
    return QSize(320, 240);
}

void CTyxView::SetOptions(const ViewOptions& options) {
    m_options = options;
    update();
}

void CTyxView::OnDraw(QPainter* pDC) {
    const CTyxDoc* doc = GetDocument();
    if (!doc || doc->m_nCycles <= 0)
        return; // no cycles: nothing is drawn
    // Paper and the preview get the plain picture whatever this window shows.
    const bool onScreen = pDC->device() == this;
    DrawPicture(*pDC, *doc, onScreen ? m_options : ViewOptions{});
}

void CTyxView::DrawPicture(QPainter& painter, const CTyxDoc& doc, const ViewOptions& options) {
    Surface565 surface;
    if (!surface.Create(width(), height())) { // the window's size, also on paper
        ReportSurfaceFailure();
        return; // the surface does not exist: nothing is written or shown
    }
    const int32_t view = doc.m_nCurView, cycle = doc.m_nCurCycle;
    const ComposeOutcome outcome = ComposeFramePicture(doc, view, cycle, options, surface);
    if (outcome == ComposeOutcome::Drawn) {
        painter.drawImage(QPoint(0, 0), SurfaceImage(surface));
        DrawViewOverlay(painter, doc, options,
                        PictureOnScreenOf(doc, options, rect(), view, cycle));
    } else if (const char* text = OutcomeText(outcome)) {
        DrawErrorPicture(painter, size(), text);
    }
}

BOOL CTyxView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}
void CTyxView::OnBeginPrinting(QPainter*, CPrintInfo*) {}
void CTyxView::OnEndPrinting(QPainter*, CPrintInfo*) {}
