#include "viewer/tyx_view.h"

#include <QApplication>
#include <QImage>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <cstring>

#include "framework/message_box.h"
#include "viewer/all_views_layout.h"
#include "viewer/frame_picture.h"
#include "viewer/view_overlay.h"
#include "viewer/window_picture.h"

namespace {

bool g_surfaceFailurePending = false;

// Told after the paint has ended (a modal box inside a paint would paint
// again beneath it); one box at a time however often the paint fails.
void ReportSurfaceFailure() {
    if (g_surfaceFailurePending)
        return;
    g_surfaceFailurePending = true;
    QTimer::singleShot(0, [] {
        AfxMessageBox("CreateDIBSection failed!", MB_OK);
        // Cleared only when the box has closed, so paints that fail while it is open do not queue
        // another.
        g_surfaceFailurePending = false;
    });
}

} // namespace

CTyxView::CTyxView() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setWindowIcon(QApplication::windowIcon());
    setFocusPolicy(Qt::StrongFocus);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {m_hBar, m_vBar}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        // UpdateScrollBars sets both bars in turn and raises m_syncingBars meanwhile. Without that
        // check, the first bar's signal would call ScrollTo with the second bar's old value.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!m_syncingBars)
                ScrollTo(m_hBar->value(), m_vBar->value());
        });
    }
    m_timer = new QTimer(this);
    // Fires once per start, so playback has to arm it again for each frame.
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] { AdvancePlayback(); });
}

CTyxDoc* CTyxView::GetDocument() const {
    // Null when no document is attached or it is of another class, which is why callers test the
    // result.
    return dynamic_cast<CTyxDoc*>(m_pDocument);
}

bool CTyxView::HandleCommand(UINT nID, CommandStatus* pState) {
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

void CTyxView::OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) {
    if (CTyxDoc* doc = GetDocument())
        emit activated(this, doc, bActivate != FALSE);
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

QSize CTyxView::sizeHint() const {
    return QSize(320, 240);
}

void CTyxView::SetOptions(const ViewOptions& options) {
    ChangeOptions(options);
    emit optionsChanged(this);
}

void CTyxView::ChangeOptions(const ViewOptions& options) {
    const ViewOptions before = m_options;
    m_options = options;
    // Limited before the comparison below: asking for a rate above kMaxFps while already playing
    // at kMaxFps then counts as no change and does not restart the schedule.
    m_options.fps = std::clamp(m_options.fps, kMinFps, kMaxFps);
    // A new rate or mode starts the schedule again from the frame shown now.
    if (m_options.playing &&
        (!before.playing || before.fps != m_options.fps || before.playback != m_options.playback))
        StartPlaying();
    else if (!m_options.playing)
        m_timer->stop();
    // The bars come first, because they limit the scroll offsets and decide the picture area that
    // the refresh lays out.
    UpdateScrollBars();
    UpdateChanged();
}

void CTyxView::Select(int32_t nView, int32_t nCycle) {
    CTyxDoc* doc = GetDocument();
    if (!doc)
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&CTyxView::selectionStepped))) {
        emit selectionStepped(this, nView, nCycle);
        return;
    }
    doc->m_nCurView = nView;
    doc->m_nCurCycle = nCycle;
    UpdateScrollBars();
    RepaintChanged();
}

// Paper and the preview show the frame at 1x with the window's backdrop and
// mode; zoom, scroll, playback, All Views, marks and the onion skin stay on
// the screen.
ViewOptions PaperOptions(const ViewOptions& window) {
    ViewOptions paper;
    paper.background = window.background;
    paper.backgroundColor = window.backgroundColor;
    paper.mode = window.mode;
    paper.showLegend = window.showLegend;
    return paper;
}

void CTyxView::OnDraw(QPainter* pDC) {
    const CTyxDoc* doc = GetDocument();
    if (!doc || doc->m_nCycles <= 0)
        return; // no cycles: nothing is drawn
    if (pDC->device() != this) {
        DrawPicture(*pDC, *doc, PaperOptions(m_options), rect(), doc->m_nCurView);
        return;
    }
    // Changed behind our back (the selection bar set the document): what
    // this paint does not cover is painted next.
    const QRegion region = m_paintRegion.isEmpty() ? QRegion(rect()) : m_paintRegion;
    QRegion changed;
    const bool made = RefreshPictures(&changed);
    if (const QRegion left = changed.subtracted(region); !left.isEmpty())
        update(left);
    if (!made)
        return;
    const QRect clip = region.boundingRect();
    if (m_options.allViews)
        DrawAllViews(*pDC, *doc, clip);
    else if (!m_pictures.empty())
        m_pictures.front().Draw(*pDC, *doc, m_options, clip);
}

void CTyxView::paintEvent(QPaintEvent* event) {
    m_paintRegion = event->region();
    CView::paintEvent(event);
    m_paintRegion = QRegion();
    // The corner between the two bars belongs to neither: paint it as the
    // window's own face, or it keeps whatever was there before.
    if (const QRect corner = ScrollCorner(); !corner.isEmpty()) {
        QPainter painter(this);
        painter.fillRect(corner, palette().window());
    }
}

QRect CTyxView::ScrollCorner() const {
    if (m_hBar->isHidden() || m_vBar->isHidden())
        return {};
    const QRect picture = PictureArea();
    return QRect(picture.right() + 1, picture.bottom() + 1, width() - picture.width(),
                 height() - picture.height());
}

// The picture of one window or cell is made for the whole area and kept;
// a later change recomposes and repaints only what it touched.
bool CTyxView::RefreshPictures(QRegion* changed) {
    const CTyxDoc* doc = GetDocument();
    // Without cycles there is nothing to make, which counts as success and raises no failure
    // message.
    if (!doc || doc->m_nCycles <= 0)
        return true;
    std::vector<QRect> areas;
    std::vector<QRect> cells;
    if (m_options.allViews) {
        cells = CellRects();
        for (const QRect& cell : cells)
            areas.push_back(CellPicture(cell));
    } else {
        areas.push_back(PictureArea());
    }
    // A changed mode or area repaints the whole window. If only the highlighted view moved, two
    // label strips are enough: going from view 2 to view 5 adds the labels of cells 2 and 5. The
    // recorded view starts at -1, so the range check is needed before indexing.
    if (m_options.allViews != m_layout.allViews || areas != m_layout.areas)
        *changed += rect(); // the black gaps and labels move as well
    else if (m_options.allViews && m_layout.labelled != doc->m_nCurView)
        for (int32_t v : {m_layout.labelled, doc->m_nCurView})
            if (v >= 0 && size_t(v) < cells.size())
                *changed += LabelRect(cells[size_t(v)]);
    m_layout = {m_options.allViews, areas, doc->m_nCurView};
    // Pictures already present keep their place, so cell i goes on using picture i and can keep
    // what has not changed.
    m_pictures.resize(areas.size());
    bool made = true;
    for (size_t i = 0; i < areas.size(); ++i) {
        const int32_t view = m_options.allViews ? int32_t(i) : doc->m_nCurView;
        const ViewOptions options =
            m_options.allViews ? CellOptions(*doc, view, areas[i]) : m_options;
        // Refresh stands left of the && so that it runs for the remaining cells even after one has
        // failed.
        made =
            m_pictures[i].Refresh(*doc, options, areas[i], view, doc->m_nCurCycle, changed) && made;
    }
    if (!made) {
        // An empty layout matches no real one, as the single-view mode has one area and the other
        // mode differs in its flag. The next refresh therefore marks the whole window as changed.
        m_layout = {};
        ReportSurfaceFailure();
    }
    return made;
}

void CTyxView::RepaintChanged() {
    QRegion changed;
    RefreshPictures(&changed);
    if (!changed.isEmpty())
        repaint(changed);
}

void CTyxView::UpdateChanged() {
    QRegion changed;
    RefreshPictures(&changed);
    if (!changed.isEmpty())
        update(changed);
}

void CTyxView::DrawPicture(QPainter& painter, const CTyxDoc& doc, const ViewOptions& options,
                           QRect area, int32_t view) {
    Surface565 surface;
    if (!surface.Create(area.width(), area.height())) { // the window's size, also on paper
        ReportSurfaceFailure();
        return; // the surface does not exist: nothing is written or shown
    }
    const int32_t cycle = doc.m_nCurCycle;
    const ComposeOutcome outcome = ComposeFramePicture(doc, view, cycle, options, surface);
    // An outcome that is neither Drawn nor has a text leaves the area untouched.
    if (outcome == ComposeOutcome::Drawn) {
        painter.drawImage(area.topLeft(), SurfaceImage(surface));
        DrawViewOverlay(painter, doc, options, PictureOnScreenOf(doc, options, area, view, cycle));
    } else if (const char* text = OutcomeText(outcome)) {
        DrawErrorPicture(painter, area, text);
    }
}

std::vector<QRect> CTyxView::CellRects() const {
    const CTyxDoc* doc = GetDocument();
    if (!doc)
        return {};
    const int32_t views = std::clamp(doc->m_nViews, 0, int32_t{kTyxMaxViews});
    FrameExtent largest;
    for (int32_t v = 0; v < views; ++v) {
        const FrameExtent frame = FrameSizeOf(*doc, v);
        largest.width = std::max(largest.width, frame.width);
        largest.height = std::max(largest.height, frame.height);
    }
    return LayoutCells(rect(), views, largest.width, largest.height, fontMetrics().height());
}

QRect CTyxView::CellPicture(QRect cell) const {
    // Takes one text line off the top, exactly the strip LabelRect returns. With a font height of
    // 16, a cell 80 high has a label of 16 and a picture of 64.
    return cell.adjusted(0, fontMetrics().height(), 0, 0);
}

QRect CTyxView::LabelRect(QRect cell) const {
    return QRect(cell.topLeft(), QSize(cell.width(), fontMetrics().height()));
}

// A frame larger than its cell shows its middle.
ViewOptions CTyxView::CellOptions(const CTyxDoc& doc, int32_t view, QRect picture) const {
    ViewOptions options = m_options;
    const FrameExtent frame = FrameSizeOf(doc, view);
    options.scrollX = int32_t((ZoomedLength(frame.width, m_options.zoom) - picture.width()) / 2);
    options.scrollY = int32_t((ZoomedLength(frame.height, m_options.zoom) - picture.height()) / 2);
    return options;
}

// Each cell is the single-view picture of its view at the cell's size, under
// a label with the view's number.
void CTyxView::DrawAllViews(QPainter& painter, const CTyxDoc& doc, QRect clip) {
    // Qt does not erase this widget before painting, so the gaps between cells have to be filled
    // here.
    painter.fillRect(clip, Qt::black);
    const std::vector<QRect> cells = CellRects();
    // The cells are laid out afresh while the pictures date from the last refresh, so the loop
    // stops at the shorter of the two.
    for (size_t v = 0; v < cells.size() && v < m_pictures.size(); ++v) {
        if (const QRect label = LabelRect(cells[v]); label.intersects(clip)) {
            painter.setPen(v == size_t(doc.m_nCurView) ? QColor(255, 255, 0)
                                                       : QColor(255, 255, 255));
            painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, QString(" %1").arg(v));
        }
        const QRect picture = CellPicture(cells[v]);
        // The options are derived just as RefreshPictures derived them when it made this cell's
        // picture.
        m_pictures[v].Draw(painter, doc, CellOptions(doc, int32_t(v), picture), clip);
    }
}

bool CTyxView::OnPreparePrinting(PrintJob* pInfo) {
    return DoPreparePrinting(pInfo);
}
void CTyxView::OnBeginPrinting(QPainter*, PrintJob*) {}
void CTyxView::OnEndPrinting(QPainter*, PrintJob*) {}
