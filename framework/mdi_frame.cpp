/*
 * Keeps commands, their enabled states and view activation in step for a main window of documents.
 * A triggered action reaches OnCommand, which sends its id along CommandRoute, while
 * UpdateCommandUI asks the same route for each command's state. The route starts at m_pActiveView,
 * which OnSubWindowActivated sets, so it follows the view last told it is active.
 */
#include "framework/mdi_frame.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "framework/document.h"
#include "framework/view.h"
#include "framework/win_app.h"

CMDIFrameWnd::CMDIFrameWnd() : m_pMdiArea(new QMdiArea(this)) {
    // An accepted close deletes the frame, so it must be made with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_pMdiArea);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] { OnSubWindowActivated(); });
}

bool CMDIFrameWnd::LoadFrame(const char* title) {
    m_strTitle = QString::fromUtf8(title ? title : "");
    setWindowTitle(m_strTitle);
    // Commands added by an OnCreate override get their first state from the UpdateCommandUI below.
    if (OnCreate() == -1)
        return FALSE;
    UpdateCommandUI();
    return TRUE;
}

CView* CMDIFrameWnd::GetActiveView() const {
    return m_pActiveView;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const {
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

std::vector<CommandTarget*> CMDIFrameWnd::CommandRoute() const {
    CWinApp* app = AfxGetApp();
    std::vector<CommandTarget*> route;
    // The cast gives null for a parent frame that is no CommandTarget, so whoever walks the route
    // must expect null entries.
    if (CView* view = GetActiveView())
        route = {view, view->GetDocument(), dynamic_cast<CommandTarget*>(view->GetParentFrame()),
                 app};
    route.push_back(const_cast<CMDIFrameWnd*>(this));
    route.push_back(app);
    return route;
}

CommandStatus CMDIFrameWnd::CommandState(UINT nID) const {
    CommandStatus state;
    RouteCommand(CommandRoute(), nID, &state);
    return state;
}

void CMDIFrameWnd::OnCommand(UINT nID) {
    // The command may close and so delete this frame; the QPointer then reads null and the refresh
    // is skipped.
    const QPointer<CMDIFrameWnd> self(this);
    RouteCommand(CommandRoute(), nID, nullptr);
    if (self)
        UpdateCommandUI();
}

void CMDIFrameWnd::AddCommand(UINT nID, QAction* action) {
    m_commands[nID] = action;
    connect(action, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
}

QAction* CMDIFrameWnd::FindCommand(UINT nID) const {
    auto found = m_commands.find(nID);
    return found == m_commands.end() ? nullptr : found->second;
}

void CMDIFrameWnd::UpdateCommandUI() {
    for (auto [id, action] : m_commands) {
        const CommandStatus state = CommandState(id);
        action->setEnabled(state.m_bEnabled);
        // setChecked emits toggled, not triggered, so refreshing the mark does not run the command
        // again.
        if (action->isCheckable())
            action->setChecked(state.m_bChecked);
    }
    // Buttons are searched for on each refresh, so one added later needs no registration, just the
    // property.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (const QVariant id = button->property("commandId"); id.isValid())
            button->setEnabled(CommandState(id.toUInt()).m_bEnabled);
}

void CMDIFrameWnd::UpdateOnShow(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
}

// The old view is told first, while it still counts as the active one.
void CMDIFrameWnd::OnSubWindowActivated() {
    QMdiSubWindow* current = MDIGetActive();
    // A window whose widget is not itself a CView counts as having no active view.
    CView* now = current ? dynamic_cast<CView*>(current->widget()) : nullptr;
    CView* before = m_pActiveView;
    if (now != before) {
        if (before)
            before->OnActivateView(FALSE, now, before);
        m_pActiveView = now;
        if (now)
            now->OnActivateView(TRUE, now, before);
    }
    // The views' handlers have run since the first read, so the current window is asked for anew.
    QMdiSubWindow* active = MDIGetActive();
    setWindowTitle(active ? m_strTitle + " - " + active->windowTitle() : m_strTitle);
    OnActiveWindowChanged();
    UpdateCommandUI();
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event) {
    if (CWinApp* app = AfxGetApp())
        app->CloseAllDocuments(false); // nothing is ever modified: nothing to ask
    event->accept();
}
