// CMainFrame: the document window's View commands, the selection bar's part
// in stepping and playback, and the status bar's facts.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QWheelEvent>

#include "app/facts_label.h"
#include "app/main_frame.h"
#include "app/open_feedback.h"
#include "app/view_facts.h"
#include "app/view_tools.h"
#include "res/resource_types.h"
#include "viewer/tyx_doc.h"
#include "viewer/tyx_view.h"

namespace {

// The wheel over the View or Cycle edit steps it, through the view, as the keys do.
class WheelSteps : public QObject {
public:
    // The parent owns the filter, so a filter made for an edit is deleted with that edit; step
    // receives +1 or -1.
    WheelSteps(QObject* parent, std::function<void(int)> step)
        : QObject(parent), m_step(std::move(step)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel)
            return false;
        // Only the sign of the delta counts: a delta of 120 and one of 8 both make a single step
        // per event.
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (dy != 0)
            m_step(dy > 0 ? 1 : -1);
        // A wheel event is consumed even when its vertical delta is 0, so a sideways scroll over
        // the edit does not travel on to the edit itself.
        return true;
    }

private:
    std::function<void(int)> m_step;
};

// The selection bar's View and Cycle edits and the frame rate box: Enter and
// Esc give the keys back to the sprite window, so Space and the arrows play
// and step again; the Cycle edit stops playback as soon as it takes focus, so
// a playing frame never rewrites what is being typed.
class BarEditKeys : public QObject {
public:
    BarEditKeys(QObject* parent, std::function<CTyxView*()> view, bool stopsPlayback)
        : QObject(parent), m_view(std::move(view)), m_stopsPlayback(stopsPlayback) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && m_stopsPlayback) {
            if (CTyxView* view = m_view())
                view->StopPlaying();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
                if (CTyxView* view = m_view())
                    view->setFocus(Qt::ShortcutFocusReason);
        }
        return false;
    }

private:
    std::function<CTyxView*()> m_view;
    bool m_stopsPlayback;
};

// Writing only on a difference keeps an unchanged number from being reported again. The comparison
// is by text, so "07" is rewritten as "7". A null edit is ignored.
void SetEditNumber(QLineEdit* edit, int32_t value) {
    if (edit && edit->text() != QString::number(value))
        edit->setText(QString::number(value)); // reports the change as typing does
}

} // namespace

// Gives null both when no view is active and when the active one is of another class, so callers
// need just one test.
CTyxView* CMainFrame::ActiveTyxView() const {
    return dynamic_cast<CTyxView*>(GetActiveView());
}

CMainFrame::ActiveSprite CMainFrame::ActiveViewAndDocument() const {
    CTyxView* view = ActiveTyxView();
    CTyxDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return {};
    return {view, doc};
}

void CMainFrame::AddSelectionBarExtras() {
    auto* fps = new QSpinBox(m_wndDlgBar);
    fps->setRange(kMinFps, kMaxFps);
    fps->setValue(kDefaultFps);
    fps->setSuffix(" fps");
    fps->setToolTip("Frame rate of playback");
    m_wndDlgBar->AddControl(IDC_FPS, fps);
    connect(fps, &QSpinBox::valueChanged, this, [this](int value) {
        if (CTyxView* view = ActiveTyxView())
            view->SetFps(value);
    });
    const std::pair<UINT, void (CTyxView::*)(int32_t)> steps[] = {
        {IDC_VIEW, &CTyxView::StepView}, {IDC_CYCLE, &CTyxView::StepCycle}};
    for (auto [id, step] : steps)
        if (auto* edit = m_wndDlgBar->Item<QLineEdit>(id))
            edit->installEventFilter(new WheelSteps(edit, [this, step](int delta) {
                if (CTyxView* view = ActiveTyxView())
                    (view->*step)(delta);
            }));
    auto active = [this] { return ActiveTyxView(); };
    for (UINT id : {IDC_VIEW, IDC_CYCLE, IDC_FPS})
        if (QWidget* control = m_wndDlgBar->GetDlgItem(id))
            control->installEventFilter(new BarEditKeys(control, active, id == IDC_CYCLE));
}

bool CMainFrame::OnViewCommand(UINT nID, CommandStatus* pState) {
    CTyxView* view = ActiveTyxView();
    const bool any = view != nullptr;
    const ViewOptions options = any ? view->Options() : ViewOptions{};
    const ZoomFactor zoom = any ? view->ShownZoom() : ZoomFactor{};
    auto with = [view](auto change) { return [view, change] { change(*view); }; };
    switch (nID) {
    case ID_VIEW_ZOOM_IN:
        return TakeCommand(pState, with([](CTyxView& v) { v.ZoomIn(); }),
                           any && !(ZoomIn(zoom) == zoom));
    case ID_VIEW_ZOOM_OUT:
        return TakeCommand(pState, with([](CTyxView& v) { v.ZoomOut(); }),
                           any && !(ZoomOut(zoom) == zoom));
    case ID_VIEW_ZOOM_FIT:
        return TakeCommand(pState, with([](CTyxView& v) { v.ZoomFit(); }), any);
    case ID_VIEW_ZOOM_ACTUAL:
        return TakeCommand(pState, with([](CTyxView& v) { v.ZoomActual(); }), any);
    case ID_VIEW_PLAY:
        return TakeCommand(pState, with([](CTyxView& v) { v.TogglePlay(); }), any, options.playing);
    case ID_VIEW_PING_PONG:
        return TakeCommand(pState, with([](CTyxView& v) {
                               ViewOptions next = v.Options();
                               next.playback = next.playback == PlaybackMode::Loop
                                                   ? PlaybackMode::PingPong
                                                   : PlaybackMode::Loop;
                               v.SetOptions(next);
                           }),
                           any, options.playback == PlaybackMode::PingPong);
    case ID_VIEW_FASTER:
        return TakeCommand(pState, with([](CTyxView& v) { v.SetFps(FasterFps(v.Options().fps)); }),
                           any && options.fps < kMaxFps);
    case ID_VIEW_SLOWER:
        return TakeCommand(pState, with([](CTyxView& v) { v.SetFps(SlowerFps(v.Options().fps)); }),
                           any && options.fps > kMinFps);
    case ID_VIEW_ALL_VIEWS:
        return TakeCommand(pState, with([](CTyxView& v) { v.ToggleAllViews(); }), any,
                           options.allViews);
    case ID_VIEW_ONION_SKIN:
        return TakeCommand(pState, with([](CTyxView& v) {
                               ViewOptions next = v.Options();
                               next.onionSkin = !next.onionSkin;
                               v.SetOptions(next);
                           }),
                           any, options.onionSkin);
    default:
        return false;
    }
}

void CMainFrame::OnViewMade(CView* pView) {
    auto* view = dynamic_cast<CTyxView*>(pView);
    if (!view)
        return;
    connect(view, &CTyxView::activated, this, [this](CTyxView* active, CTyxDoc* doc, bool) {
        PrepareViewTools(*active);
        LoadSelectionBar(*doc);
    });
    connect(view, &CTyxView::selectionStepped, this,
            [this](CTyxView* stepped, int32_t nView, int32_t nCycle) {
                SelectFromView(*stepped, nView, nCycle);
            });
    connect(view, &CTyxView::optionsChanged, this, [this] { ShowViewFacts(); });
}

void CMainFrame::OnDocumentOpened(CDocument* pDoc, const char* lpszPathName, bool bOpened) {
    if (auto* doc = dynamic_cast<CTyxDoc*>(pDoc))
        ::OnDocumentOpened(*doc, lpszPathName, bOpened);
}

// The selection bar shows the active document, so only the active view may go through its edits.
// For another view the numbers go straight into its own document, followed by the scroll bars and
// the repaint; using the edits there would change the wrong document.
void CMainFrame::SelectFromView(CTyxView& view, int32_t nView, int32_t nCycle) {
    if (&view == ActiveTyxView()) {
        SetEditNumber(m_wndDlgBar->Item<QLineEdit>(IDC_VIEW), nView);
        SetEditNumber(m_wndDlgBar->Item<QLineEdit>(IDC_CYCLE), nCycle);
        return;
    }
    if (CTyxDoc* doc = view.GetDocument()) {
        doc->m_nCurView = nView;
        doc->m_nCurCycle = nCycle;
        view.UpdateScrollBars();
        view.RepaintChanged();
    }
}

void CMainFrame::ShowViewFacts() {
    if (!m_factsPane)
        return;
    CTyxView* view = ActiveTyxView();
    const CTyxDoc* doc = view ? view->GetDocument() : nullptr;
    m_factsPane->setVisible(doc != nullptr && !m_bStatusMessage);
    m_zoomPane->setVisible(doc != nullptr);
    if (!doc)
        return;
    m_factsPane->SetFacts(SpriteFacts(*doc));
    m_zoomPane->setText(ZoomText(view->ShownZoom()));
    if (auto* fps = m_wndDlgBar->Item<QSpinBox>(IDC_FPS)) {
        const QSignalBlocker quiet(fps);
        fps->setValue(view->Options().fps);
    }
}

QString CMainFrame::GetFactsText() const {
    // isHidden() reflects the pane's own setVisible(false), whereas isVisible() would also be
    // false while the whole frame is not yet shown.
    return m_factsPane && !m_factsPane->isHidden() ? m_factsPane->text() : QString();
}

QString CMainFrame::GetZoomText() const {
    return m_zoomPane && !m_zoomPane->isHidden() ? m_zoomPane->text() : QString();
}

// The main title names the active window as its title is now, also after
// another window on the same document renamed it ("walk.tyx:2").
void CMainFrame::WatchActiveTitle() {
    disconnect(m_titleWatch);
    QMdiSubWindow* active = MDIGetActive();
    const QString base = QString::fromUtf8(LoadResourceString(IDR_MAINFRAME));
    auto show = [this, active, base] {
        setWindowTitle(active ? base + " - " + active->windowTitle() : base);
    };
    show();
    if (active)
        m_titleWatch = connect(active, &QWidget::windowTitleChanged, this, show);
}
