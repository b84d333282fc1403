/*
 * Shows, prints and previews a document through one drawing routine, OnDraw. On screen it paints
 * straight onto the widget; on paper OnPrint lets it draw into an image and scales that onto the
 * page. Printing and preview both prepare a PrintJob, which must come back with a printer set, and
 * then run PrintPages, whose hooks share that job.
 */
#include "framework/view.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "framework/document.h"
#include "framework/message_box.h"
#include "framework/win_app.h"

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

QWidget* CView::GetParentFrame() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget()); // setWidget made it the parent
}

void CView::OnActivateView(bool bActivate, CView* pActivateView, CView*) {
    if (bActivate && pActivateView == this)
        setFocus();
}

void CView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OnDraw(&painter);
}

void CView::OnPrint(QPainter* pDC, PrintJob* pInfo) {
    QImage picture(size(), QImage::Format_RGB32);
    // A view with no width or height gives a null image, so the page stays blank and the divisions
    // below never see a zero.
    if (picture.isNull())
        return;
    picture.fill(Qt::white);
    {
        QPainter onPicture(&picture);
        onPicture.setFont(font());
        OnDraw(&onPicture);
    }
    const QRect area = pInfo->m_rectDraw;
    const double onScreen = double(pDC->device()->logicalDpiX()) / logicalDpiX();
    // The smallest ratio wins. With a 600 dpi printer, a 96 dpi screen, an 800x600 view and a
    // 4800x6400 area, the ratios are 6.25, 6 and 10.67, so the picture becomes 4800x3600.
    const double scale = std::min({onScreen, double(area.width()) / picture.width(),
                                   double(area.height()) / picture.height()});
    const QSize scaled(int(std::floor(picture.width() * scale)),
                       int(std::floor(picture.height() * scale)));
    pDC->setRenderHint(QPainter::SmoothPixmapTransform, false);
    pDC->drawImage(QRect(area.topLeft(), scaled), picture);
}

bool CView::DoPreparePrinting(PrintJob* pInfo) {
    CWinApp* app = AfxGetApp();
    if (!pInfo || !app)
        return FALSE;
    // Set before the early return, because direct printing and preview also give up when the job
    // has no printer.
    pInfo->m_pPrinter = &app->GetPrinter();
    if (pInfo->m_bPreview || pInfo->m_bDirect)
        return TRUE;
    QPrintDialog dialog(pInfo->m_pPrinter, app->m_pMainWnd);
    dialog.setMinMax(int(pInfo->m_nMinPage), int(pInfo->m_nMaxPage));
    return dialog.exec() == QDialog::Accepted;
}

void CView::PrintPages(QPainter& painter, PrintJob& info) {
    info.m_rectDraw = QRect(QPoint(0, 0), painter.viewport().size());
    // Reset on each run: the preview can ask for its pages repeatedly with the same job, and an
    // earlier run may have cleared it.
    info.m_bContinuePrinting = TRUE;
    OnBeginPrinting(&painter, &info);
    auto* printer = dynamic_cast<QPrinter*>(painter.device());
    for (UINT page = info.m_nMinPage; page <= info.m_nMaxPage && info.m_bContinuePrinting; ++page) {
        info.m_nCurPage = page;
        // Beginning the painter already opened the first page, so pages 1 to 3 need only two
        // breaks.
        if (page > info.m_nMinPage && printer)
            printer->newPage();
        OnPrint(&painter, &info);
    }
    OnEndPrinting(&painter, &info);
}

void CView::OnFilePrint(bool bDirect) {
    PrintJob info;
    info.m_bDirect = bDirect;
    if (!OnPreparePrinting(&info) || !info.m_pPrinter)
        return;
    QPainter painter;
    if (!painter.begin(info.m_pPrinter)) {
        AfxMessageBox("Printing could not start.");
        return;
    }
    PrintPages(painter, info);
}

void CView::OnFilePrintPreview() {
    PrintJob info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info) || !info.m_pPrinter)
        return;
    QPrintPreviewDialog preview(info.m_pPrinter, AfxGetApp()->m_pMainWnd);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this, &info](QPrinter* printer) {
                         QPainter painter;
                         if (painter.begin(printer))
                             PrintPages(painter, info);
                     });
    preview.exec();
}
