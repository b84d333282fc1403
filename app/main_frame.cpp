/*
 * Builds and runs the main window: a band with two menu bars, the toolbar, the selection bar and
 * the status bar, around the area of document windows. OnCreate() makes them in order, and
 * OnActiveWindowChanged() then fits them to whether a document window is active. Edits in the
 * selection bar go through the text signals into the active document and repaint its view, while
 * LoadSelectionBar() carries the document's values the other way. Commands pass through
 * HandleCommand(), which tries one group of handlers after another.
 */
#include "app/main_frame.h"

#include "app/facts_label.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>
#include <climits>
#include <cstdlib>

#include "app/create_command.h"
#include "app/preset_bar.h"
#include "app/view_tools.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/utf8_path.h"
#include "framework/win_app.h"
#include "res/resource_types.h"
#include "viewer/tyx_doc.h"
#include "viewer/tyx_view.h"

// Set by the constructor and cleared by the destructor if it still points to that frame; null when
// there is no frame.
CMainFrame* g_pMainFrame = nullptr;

namespace {

// Looks at the lock keys again whenever a key reaches a window, or the
// program becomes active (the state may have changed elsewhere).
class KeyWatcher : public QObject {
public:
    // The frame is the parent and so deletes the watcher; Qt drops a deleted object from the
    // application's filters by itself.
    explicit KeyWatcher(CMainFrame* frame) : QObject(frame), m_frame(frame) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Qt sends a key event to the window first and then to widgets. Taking just the window's
        // copy asks for the lock state once for each press or release.
        if (((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWindowType()) ||
            type == QEvent::ApplicationActivate)
            m_frame->ShowLockKeys(QueryLockKeys());
        // The watcher looks on and lets the event continue to its target.
        return false;
    }

private:
    CMainFrame* m_frame;
};

// The C library's atoi, with numbers beyond int held at its limits.
int AtoiSaturated(const QString& text) {
    // Reads the leading number and ignores the rest: "12abc" gives 12, and empty text or "abc"
    // gives 0. strtol stops at the limits of long, which the clamp then narrows to int.
    const long value = std::strtol(text.toUtf8().constData(), nullptr, 10);
    return int(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// An index into `count` entries: 0 for a count of 0 or less.
int32_t ClampIndex(int32_t value, int32_t count) {
    // With a count of 8, -1 gives 0, 3 stays 3 and 9 gives 7.
    if (count <= 0 || value < 0)
        return 0;
    return value >= count ? count - 1 : value;
}

QString MaxLabel(int32_t count) {
    // The label shows the highest index, not the count: 8 entries give "max 7". The subtraction is
    // done in long long so that it cannot overflow.
    return QString("max %1").arg(static_cast<long long>(count) - 1);
}

// The bands that begin a new row when `widths` are laid out in `available`.
std::vector<size_t> RowStarts(const std::vector<int>& widths, int available) {
    std::vector<size_t> starts;
    int used = 0;
    for (size_t index = 0; index < widths.size(); ++index) {
        // Widths 300, 500 and 400 in 900 pixels: the first two use 800, the third would make 1200,
        // so index 2 starts a row and the result is {2}. The first band is never listed, even when
        // it is too wide by itself.
        if (index > 0 && used + widths[index] > available) {
            starts.push_back(index);
            used = 0;
        }
        used += widths[index];
    }
    return starts;
}

} // namespace

CMainFrame::CMainFrame() {
    g_pMainFrame = this;
}

CMainFrame::~CMainFrame() {
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

int CMainFrame::OnCreate() {
    // The one set of actions is shared by the menus and the toolbar, so a command has the same
    // QAction wherever it appears.
    const CommandActions actions = MakeCommandActions(this);
    for (auto [id, action] : actions) {
        AddCommand(id, action);
        addAction(action); // its keys work whichever menu shows
    }
    PrepareViewToolActions(*this);
    m_wndToolBar = new QToolBar("Toolbar", this);
    // Stops at the first bar that cannot be made; -1 reports the failure, and nothing below runs
    // with a bar missing.
    if (!CreateMenuBar(actions) || !LoadToolBar(*m_wndToolBar, IDR_MAINFRAME, actions) ||
        !CreateSelectionBar())
        return -1;
    // Added in the order LayoutBands() lists them, which its row breaks depend on.
    for (QToolBar* band : {m_pMenuBar, m_wndToolBar, static_cast<QToolBar*>(m_wndDlgBar)}) {
        band->setMovable(true);
        addToolBar(Qt::TopToolBarArea, band);
    }
    QList<QKeySequence> editKeys;
    // at() throws for an id without an action, so these four must be among those
    // MakeCommandActions() returns.
    for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        editKeys << actions.at(id)->shortcuts();
    m_wndDlgBar->KeepKeysFromEdits(editKeys);
    CreateStatusBar();
    // Brings the menus, the selection bar and the panes to the state without a document. It
    // touches all the bars, so it has to follow their creation.
    OnActiveWindowChanged();
    RestoreWindowLayout();
    return 0;
}

// Builds both menu bars at once inside one toolbar; OnActiveWindowChanged() then shows one of
// them, and nothing is rebuilt when documents open or close.
bool CMainFrame::CreateMenuBar(const CommandActions& actions) {
    m_pMenuBar = new QToolBar("Menu bar", this);
    for (int i = 0; i < 2; ++i) {
        std::vector<QMenu*> popups;
        m_menus[i] = MakeMenuBar(i == 0 ? IDR_MAINFRAME : IDR_TYXTYPE, actions, m_pMenuBar, popups);
        // A widget in a QToolBar is shown and hidden through the action addWidget() returns, so
        // that action is kept rather than the widget's own visibility used.
        m_menuPlaces[i] = m_pMenuBar->addWidget(m_menus[i]);
        for (QMenu* popup : popups) {
            UpdateOnShow(popup);
            // Matched by the exact title, ampersand included: a File or Window menu titled
            // otherwise in the resources gets no list.
            if (popup->title() == "&File")
                connect(popup, &QMenu::aboutToShow, this,
                        [this, popup] { FillRecentFiles(popup); });
            if (popup->title() == "&Window")
                connect(popup, &QMenu::aboutToShow, this, [this, popup] { FillWindowList(popup); });
        }
    }
    return !m_menus[0]->actions().isEmpty();
}

bool CMainFrame::CreateSelectionBar() {
    m_wndDlgBar = new CMyDlgBar(this);
    m_wndDlgBar->setWindowTitle("Selection bar");
    if (!m_wndDlgBar->Create(IDR_MAINFRAME))
        return false;
    for (size_t i = 0; i < g_wellIds.size(); ++i)
        m_wndWells[i] = m_wndDlgBar->Item<SECWellButton>(g_wellIds[i]); // a missing well stays away
    connect(m_wndDlgBar, &CMyDlgBar::wellColorChanged, this, &CMainFrame::OnWellColorChanged);
    // The preset bar is handed a function to read the active colours, and a chosen preset comes
    // back through the signal below.
    m_pPresetBar = new CPresetBar([this] { return ActiveTintColors(*this); }, m_wndDlgBar);
    m_wndDlgBar->addWidget(m_pPresetBar);
    connect(m_pPresetBar, &CPresetBar::presetChosen, this,
            [this](const TintColors& colors) { ApplyTintColors(*this, colors); });
    // textChanged fires for typing and for setText() alike, so a number set from code also reaches
    // the document.
    if (auto* edit = m_wndDlgBar->Item<QLineEdit>(IDC_VIEW))
        connect(edit, &QLineEdit::textChanged, this, [this] { OnChangeView(); });
    if (auto* edit = m_wndDlgBar->Item<QLineEdit>(IDC_CYCLE)) {
        connect(edit, &QLineEdit::textChanged, this, [this] { OnChangeCycle(); });
        // textEdited fires for the user's typing but not for setText(), so filling the box from
        // code doesn't stop playback.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (CTyxView* view = ActiveTyxView())
                view->StopPlaying();
        });
    }
    AddSelectionBarExtras();
    return true;
}

void CMainFrame::CreateStatusBar() {
    m_wndStatusBar = statusBar();
    // Pane 0 takes the spare width. Panes 1 to 3 are the lock keys; the facts and zoom panes stand
    // outside m_panes and its numbering.
    m_panes[0] =
        new QLabel(QString::fromUtf8(LoadResourceString(AFX_IDS_IDLEMESSAGE)), m_wndStatusBar);
    m_wndStatusBar->addWidget(m_panes[0], 1);
    m_factsPane = new CFactsLabel(m_wndStatusBar);
    m_zoomPane = new QLabel(m_wndStatusBar);
    for (QLabel* pane : {static_cast<QLabel*>(m_factsPane), m_zoomPane}) {
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->hide(); // shown while a document window is active
        m_wndStatusBar->addPermanentWidget(pane);
    }
    const UINT indicators[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    for (int i = 0; i < 3; ++i) {
        m_panes[i + 1] =
            new QLabel(QString::fromUtf8(LoadResourceString(indicators[i])), m_wndStatusBar);
        m_panes[i + 1]->setFrameShape(QFrame::Panel);
        m_panes[i + 1]->setFrameShadow(QFrame::Sunken);
        m_wndStatusBar->addPermanentWidget(m_panes[i + 1]);
    }
    // A message (the pointer readout, a failed open) takes the facts pane's
    // room while it shows: at the default width the two do not fit.
    connect(m_wndStatusBar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        // Also runs when a message is cleared, with empty text, which lets the facts come back.
        m_bStatusMessage = !message.isEmpty();
        ShowViewFacts();
    });
    qApp->installEventFilter(new KeyWatcher(this));
    // The watcher acts on later events, so the state at the start has to be asked for here.
    ShowLockKeys(QueryLockKeys());
}

void CMainFrame::ShowLockKeys(const LockKeyState& state) {
    // The order must match the indicators in CreateStatusBar(), as entry i lights pane i + 1.
    const std::optional<bool> lit[] = {state.caps, state.num, state.scroll};
    for (int i = 0; i < 3; ++i)
        m_panes[i + 1]->setEnabled(lit[i].value_or(false)); // unknown: greyed
}

QString CMainFrame::GetPaneText(int index) const {
    // A temporary message covers the idle text in the status bar, so it counts as pane 0's text
    // while it shows. An index outside 0 to 3 gives an empty string.
    if (index == 0 && !m_wndStatusBar->currentMessage().isEmpty())
        return m_wndStatusBar->currentMessage();
    return index >= 0 && index < 4 ? m_panes[index]->text() : QString();
}

bool CMainFrame::IsPaneLit(int index) const {
    return index >= 0 && index < 4 && m_panes[index]->isEnabled();
}

QMenuBar* CMainFrame::GetMenuBar() const {
    return m_menuPlaces[1]->isVisible() ? m_menus[1] : m_menus[0];
}

// Menu 129 while a document window is active, menu 128 otherwise.
void CMainFrame::OnActiveWindowChanged() {
    const bool document = MDIGetActive() != nullptr;
    m_menuPlaces[0]->setVisible(!document);
    m_menuPlaces[1]->setVisible(document);
    EnableSelectionBar(document);
    // After the menu switch, because the two menu bars can differ in width and so change which
    // bands fit in a row.
    LayoutBands();
    WatchActiveTitle();
    ShowViewFacts();
}

void CMainFrame::FillRecentFiles(QMenu* file) {
    // FillWindowList() uses the same m_listed, so filling either menu first deletes the entries
    // last put in either one. Deleting a QAction also takes it out of its menu.
    qDeleteAll(m_listed);
    m_listed.clear();
    QAction* placeholder = FindCommand(ID_FILE_MRU_FILE1);
    const std::vector<CString>& recent = AfxGetApp()->GetRecentFiles();
    // The resource's own entry shows when there are no recent files. It stays in the menu even
    // when hidden, because it marks where the real entries go.
    placeholder->setVisible(recent.empty());
    for (size_t i = 0; i < recent.size(); ++i) {
        auto* entry =
            new QAction(QString("&%1 %2").arg(i + 1).arg(QStringFromUtf8Path(recent[i])), file);
        entry->setStatusTip(placeholder->statusTip());
        // Entry i stands for the id i places after ID_FILE_MRU_FILE1: the third file is labelled 3
        // and sends that id plus 2.
        const UINT id = ID_FILE_MRU_FILE1 + UINT(i);
        connect(entry, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // Each entry goes in just before the placeholder, so the files keep the order of the list.
        file->insertAction(placeholder, entry);
        m_listed.push_back(entry);
    }
}

// The open windows below the Window commands, the active one checked.
void CMainFrame::FillWindowList(QMenu* window) {
    qDeleteAll(m_listed);
    m_listed.clear();
    // The list comes in the order the windows were created, so a window's number doesn't change
    // when another becomes active.
    const QList<QMdiSubWindow*> windows = GetMdiArea()->subWindowList();
    // The separator is listed too, so the next filling removes it with the entries.
    if (!windows.isEmpty())
        m_listed.push_back(window->addSeparator());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* child = windows[i];
        QAction* entry = window->addAction(QString("&%1 %2").arg(i + 1).arg(child->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(child == MDIGetActive());
        connect(entry, &QAction::triggered, this,
                [this, child] { GetMdiArea()->setActiveSubWindow(child); });
        m_listed.push_back(entry);
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    CMDIFrameWnd::resizeEvent(event);
    LayoutBands();
}

// Bands that do not fit beside each other at their full widths go onto further rows.
void CMainFrame::LayoutBands() {
    const std::vector<QToolBar*> bands = {m_pMenuBar, m_wndToolBar, m_wndDlgBar};
    std::vector<int> widths;
    for (QToolBar* band : bands) {
        // A resize can arrive before OnCreate() has made the bars; there is nothing to lay out
        // then.
        if (!band)
            return;
        // A hidden band takes no room. isHidden() tells whether the band itself was hidden,
        // whereas isVisible() would also be false while the frame isn't shown yet.
        widths.push_back(band->isHidden() ? 0 : band->sizeHint().width());
    }
    const std::vector<size_t> starts = RowStarts(widths, width());
    // Old breaks go first, or a widened window would keep them. The first band is skipped since
    // RowStarts() never puts a break before it.
    for (size_t i = 1; i < bands.size(); ++i)
        removeToolBarBreak(bands[i]);
    for (size_t start : starts)
        insertToolBarBreak(bands[start]);
    m_nBandRows = int(starts.size()) + 1;
}

void CMainFrame::ToggleBar(QWidget* bar) {
    // Asks the bar's own hidden flag, so the toggle is right even while the frame itself isn't
    // visible.
    bar->setVisible(bar->isHidden());
    LayoutBands();
}

bool CMainFrame::HandleCommand(UINT nID, CommandStatus* pState) {
    // The order is wells, view tools, the cases below, view commands, window commands and last the
    // base class; the first to return true ends the search.
    if (std::find(g_wellIds.begin(), g_wellIds.end(), nID) != g_wellIds.end())
        return TakeCommand(pState, [this] { OnColorWell(); });
    if (OnViewToolCommand(*this, nID, pState))
        return true;
    switch (nID) {
    case ID_FILE_NEW:
        return TakeCommand(pState, [this] { OnFileNew(); });
    case ID_VIEW_TOOLBAR:
        return TakeCommand(
            pState, [this] { ToggleBar(m_wndToolBar); }, true, !m_wndToolBar->isHidden());
    case ID_VIEW_STATUS_BAR:
        return TakeCommand(
            pState, [this] { ToggleBar(m_wndStatusBar); }, true, !m_wndStatusBar->isHidden());
    default:
        return OnViewCommand(nID, pState) || OnWindowCommand(nID, pState);
    }
}

bool CMainFrame::OnWindowCommand(UINT nID, CommandStatus* pState) {
    const bool any = !GetMdiArea()->subWindowList().isEmpty();
    switch (nID) {
    case ID_WINDOW_NEW:
        return TakeCommand(
            pState,
            [this] {
                // The document is looked up again when the command runs, and one without a
                // template opens no window.
                if (CDocument* doc = GetActiveDocument(); doc && doc->m_pDocTemplate)
                    doc->m_pDocTemplate->CreateNewFrame(doc);
            },
            GetActiveDocument() != nullptr);
    case ID_WINDOW_CASCADE:
        return TakeCommand(
            pState, [this] { GetMdiArea()->cascadeSubWindows(); }, any);
    case ID_WINDOW_TILE_HORZ:
        return TakeCommand(
            pState, [this] { GetMdiArea()->tileSubWindows(); }, any);
    case ID_WINDOW_ARRANGE:
        return TakeCommand(
            pState, [this] { ArrangeIcons(); }, any);
    default:
        return CMDIFrameWnd::HandleCommand(nID, pState);
    }
}

// Minimized windows in a row along the bottom of the area.
void CMainFrame::ArrangeIcons() {
    // Three minimized windows 160 wide land at x 0, 160 and 320, each with its own height
    // subtracted so that its lower edge meets the bottom of the area.
    int x = 0;
    for (QMdiSubWindow* window : GetMdiArea()->subWindowList())
        if (window->isMinimized()) {
            const QSize size = window->size();
            window->move(x, GetMdiArea()->viewport()->height() - size.height());
            x += size.width();
        }
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths) {
    if (CWinApp* app = AfxGetApp())
        for (const std::string& path : paths)
            app->OpenDocumentFile(path.c_str());
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL is accepted here; dropEvent() later picks out the local files, so dropping a web
    // link opens nothing.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(Utf8Path(url.toLocalFile()));
    event->acceptProposedAction();
    OnDropFiles(paths);
}
void CMainFrame::OnColorWell() {}

void CMainFrame::OnFileNew() {
    RunCreateCommand();
}

void CMainFrame::OnChangeView() {
    const ActiveSprite active = ActiveViewAndDocument();
    if (!active.doc)
        return;
    CTyxView* view = active.view;
    CTyxDoc* doc = active.doc;
    // Runs at each change of the text, even halfway through typing. With 8 views, "12" selects
    // view 7 and an emptied box selects view 0.
    doc->m_nCurView =
        ClampIndex(AtoiSaturated(m_wndDlgBar->Item<QLineEdit>(IDC_VIEW)->text()), doc->m_nViews);
    view->UpdateScrollBars(); // the new view's frame may be another size
    view->RepaintChanged();
    ShowViewFacts();
}

void CMainFrame::OnChangeCycle() {
    const ActiveSprite active = ActiveViewAndDocument();
    if (!active.doc)
        return;
    CTyxView* view = active.view;
    CTyxDoc* doc = active.doc;
    // Clamped like the view, but against the number of cycles; the scroll bars are left as they
    // are.
    doc->m_nCurCycle =
        ClampIndex(AtoiSaturated(m_wndDlgBar->Item<QLineEdit>(IDC_CYCLE)->text()), doc->m_nCycles);
    view->RepaintChanged();
    ShowViewFacts();
}

void CMainFrame::OnWellColorChanged(UINT nID, COLORREF) {
    const ActiveSprite active = ActiveViewAndDocument();
    if (!active.doc)
        return;
    CTyxView* view = active.view;
    CTyxDoc* doc = active.doc;
    // g_wellIds, m_wndWells and the document's m_colors share one index, so the well's place in
    // the list says which colour to set. The document is changed before the repaint and before the
    // colours are remembered.
    for (size_t i = 0; i < g_wellIds.size(); ++i)
        if (g_wellIds[i] == nID && m_wndWells[i]) {
            doc->m_colors[i] = m_wndWells[i]->GetColor(); // the well holds the chosen colour
            view->RepaintChanged();
            RememberActiveColors(*this);
        }
}

// Without a document window the bar shows no stale view or cycle. The wells
// stay enabled: a colour picked then waits in its well.
void CMainFrame::EnableSelectionBar(bool document) {
    for (UINT id : {IDC_VIEW, IDC_CYCLE, IDC_VIEW_MAX, IDC_CYCLE_MAX, IDC_FPS})
        if (QWidget* control = m_wndDlgBar->GetDlgItem(id))
            control->setEnabled(document);
    if (document)
        return;
    for (UINT id : {IDC_VIEW, IDC_CYCLE})
        if (auto* edit = m_wndDlgBar->Item<QLineEdit>(id)) {
            // clear() would otherwise emit textChanged and run OnChangeView() or OnChangeCycle(),
            // where empty text counts as 0.
            const QSignalBlocker quiet(edit);
            edit->clear();
        }
    for (UINT id : {IDC_VIEW_MAX, IDC_CYCLE_MAX})
        if (auto* label = m_wndDlgBar->Item<QLabel>(id))
            label->clear();
}

// Copies the document's limits, indices and colours into the bar. Missing controls are skipped.
void CMainFrame::LoadSelectionBar(const CTyxDoc& doc) {
    for (auto [id, count] : {std::pair{IDC_CYCLE_MAX, doc.m_nCycles}, {IDC_VIEW_MAX, doc.m_nViews}})
        if (auto* label = m_wndDlgBar->Item<QLabel>(id)) {
            label->setText(MaxLabel(count));
            // The label grows for a longer number and never shrinks, so "max 120" isn't cut off in
            // room made for "max 7".
            label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        }
    // A differing text emits textChanged, and OnChangeView() then writes the number into the
    // active document, so doc is expected to be that document. The cycle box below works the same
    // way.
    if (auto* edit = m_wndDlgBar->Item<QLineEdit>(IDC_VIEW))
        edit->setText(QString::number(doc.m_nCurView));
    if (auto* edit = m_wndDlgBar->Item<QLineEdit>(IDC_CYCLE))
        edit->setText(QString::number(doc.m_nCurCycle));
    for (size_t i = 0; i < g_wellIds.size(); ++i)
        if (m_wndWells[i])
            m_wndWells[i]->SetColor(doc.m_colors[i]);
}
