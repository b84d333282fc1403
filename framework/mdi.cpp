/*
 * Runs the main frame of a multiple-document interface and its child frames on top of QMdiArea.
 * Activation from Qt's signal or from code meets in CMDIFrameWnd::MDIActivate, which keeps
 * m_pActiveChild, notifies the old and new child, and refreshes menu, title and command state.
 * Commands go to the active child before the main frame. A child is created hidden, is placed and
 * shown by its first ActivateFrame, and hands activation on before it is destroyed.
 */
#include "framework/mdi.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/resources.h"
#include "framework/view.h"
#include "framework/win_app.h"
#include "framework/wnd_widget.h"

namespace {

// The window of a document frame inside the MDI area.
class ChildFrameWidget : public QMdiSubWindow, public WidgetLink {
public:
    explicit ChildFrameWidget(CWnd* owner) : WidgetLink(owner) {}
    ~ChildFrameWidget() override { ReleaseOwner(); }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore(); // the CWnd decides and destroys the window itself
        AskOwnerToClose(this);
    }
};

// Null for a sub-window whose CWnd is not a CMDIChildWnd.
CMDIChildWnd* ChildOf(QMdiSubWindow* window) {
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(window));
}

} // namespace

// --- CMDIFrameWnd ---

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() {
    // The lambda captures this, but its context object is the area, so Qt does not drop the
    // connection when the frame object goes.
    QObject::disconnect(m_activationWatch);
}

const MessageMap* CMDIFrameWnd::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommand(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew),
        MapCommand(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade),
        MapCommand(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTile),
        MapCommand(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange),
    };
    static const MessageMap map{CFrameWnd::GetMessageMap(), entries};
    return &map;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    QMainWindow* window = GetMainWindowWidget();
    if (!window)
        return FALSE;
    auto* area = new QMdiArea(window);
    window->setCentralWidget(area);
    m_activationWatch = QObject::connect(area, &QMdiArea::subWindowActivated, area,
                                         [this](QMdiSubWindow* sub) { OnSubWindowActivated(sub); });
    return TRUE;
}

QMdiArea* CMDIFrameWnd::GetMdiArea() const {
    QMainWindow* window = GetMainWindowWidget();
    return window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
    std::vector<CMDIChildWnd*> children;
    if (QMdiArea* area = GetMdiArea())
        for (QMdiSubWindow* sub : area->subWindowList())
            if (CMDIChildWnd* child = ChildOf(sub))
                children.push_back(child);
    return children;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this;
}

void CMDIFrameWnd::OnSubWindowActivated(QMdiSubWindow* window) {
    // Null when the application loses focus: the last active window stays the active one.
    if (m_bActivating || !window)
        return;
    // A child that is still hidden is not made active here; ActivateFrame does that after showing
    // it.
    if (CMDIChildWnd* child = ChildOf(window); child && child->IsWindowVisible())
        MDIActivate(child);
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pChild) {
    CMDIChildWnd* old = m_pActiveChild;
    QMdiArea* area = GetMdiArea();
    // Brings Qt's active window into line first. With a null child Qt is left alone and only the
    // frame's own state changes.
    if (pChild && area && area->currentSubWindow() != pChild->GetSafeHwnd()) {
        m_bActivating = true;
        area->setActiveSubWindow(static_cast<QMdiSubWindow*>(pChild->GetSafeHwnd()));
        m_bActivating = false;
    }
    // Checked after the Qt call, so activating the same child again can still bring its window
    // forward, but sends no second notification.
    if (old == pChild)
        return;
    if (old)
        old->OnMDIActivate(FALSE, pChild, old); // while it is still the active one
    // Switched between the two notifications, so the new child is already the active one when it
    // hears of it. The refresh below also reads this member.
    m_pActiveChild = pChild;
    if (pChild)
        pChild->OnMDIActivate(TRUE, pChild, old);
    OnActiveChildChanged();
}

void CMDIFrameWnd::OnActiveChildChanged() {
    ShowMenu(GetMenuResourceId());
    OnUpdateFrameTitle(TRUE);
    UpdateCommandUI();
}

UINT CMDIFrameWnd::GetMenuResourceId() const {
    if (m_pActiveChild && m_pActiveChild->m_pDocTemplate) {
        const UINT shared = m_pActiveChild->m_pDocTemplate->GetResourceId();
        // A document type without a menu of its own falls through to the main frame's menu.
        if (AfxFindMenu(shared))
            return shared;
    }
    return m_nIDHelp;
}

void CMDIFrameWnd::OnChildDestroying(CMDIChildWnd* pChild) {
    // Both DestroyWindow and PostNcDestroy of a child call this. After the first call the child is
    // no longer active, so the second does nothing.
    if (pChild != m_pActiveChild)
        return;
    CMDIChildWnd* next = nullptr;
    if (QMdiArea* area = GetMdiArea()) {
        // The list runs from the earliest to the latest activation, so it is searched backwards.
        // With A, B, C and C closing, B is next, or A if B is hidden.
        const auto order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = order.rbegin(); it != order.rend() && !next; ++it)
            if (CMDIChildWnd* child = ChildOf(*it); child && child != pChild && !(*it)->isHidden())
                next = child;
    }
    // With no candidate left this passes null, which brings back the main frame's own menu and
    // title.
    MDIActivate(next);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* doc = m_pActiveChild ? m_pActiveChild->GetActiveDocument() : nullptr;
    if (bAddToTitle && doc && !doc->GetTitle().IsEmpty())
        SetTitleText(m_strTitle + " - " + doc->GetTitle());
    else
        SetTitleText(m_strTitle);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pActiveChild && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* active = m_pActiveChild;
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr;
    if (!docTemplate)
        return;
    // The new frame gets its first update only if it was made; the active child serves as its
    // model.
    if (CFrameWnd* frame = docTemplate->CreateNewFrame(doc, active))
        docTemplate->InitialUpdateFrame(frame, doc);
}

void CMDIFrameWnd::OnWindowCascade() {
    if (QMdiArea* area = GetMdiArea())
        area->cascadeSubWindows();
}

void CMDIFrameWnd::OnWindowTile() {
    if (QMdiArea* area = GetMdiArea())
        area->tileSubWindows();
}

void CMDIFrameWnd::OnWindowArrange() {
    // Minimized windows in a row along the bottom edge, left to right.
    QMdiArea* area = GetMdiArea();
    if (!area)
        return;
    int x = 0;
    const int bottom = area->viewport()->height();
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isMinimized()) {
            // In a viewport 600 high, windows of 160 x 30 go to (0, 570), (160, 570) and so on.
            sub->move(x, bottom - sub->height());
            x += sub->width();
        }
}

// --- CMDIChildWnd ---

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    if (!dynamic_cast<CMDIFrameWnd*>(pParentWnd)) {
        // Keeps LoadFrame's rule that the frame object is gone after FALSE, so the caller must not
        // use it.
        PostNcDestroy(); // as when the window cannot be made
        return FALSE;
    }
    // Set before the base class creates the window, so the template is already known while the
    // frame is being built.
    if (pContext)
        m_pDocTemplate = pContext->m_pNewDocTemplate;
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle | WS_CHILD, pParentWnd, pContext);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    return dynamic_cast<CMDIFrameWnd*>(GetParent());
}

HWND CMDIChildWnd::CreateWidget(const CREATESTRUCT&, HWND) {
    auto* sub = new ChildFrameWidget(this);
    // The CWnd decides when its window dies, so Qt must not delete the widget on close.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    if (CMDIFrameWnd* frame = GetMDIFrame())
        if (QMdiArea* area = frame->GetMdiArea())
            area->addSubWindow(sub);
    // Stays hidden until ActivateFrame has given it a place, so it does not appear at a
    // provisional size.
    sub->hide();
    return sub;
}

void CMDIChildWnd::PlaceClientWidget(HWND widget) {
    // The cast holds because CreateWidget makes this window a QMdiSubWindow.
    static_cast<QMdiSubWindow*>(GetSafeHwnd())->setWidget(widget);
}

void CMDIChildWnd::PlaceByDefault() {
    // Like the system's default for MDI children: most of the client area,
    // each new window one caption lower and further right, wrapping around.
    CMDIFrameWnd* frame = GetMDIFrame();
    QMdiArea* area = frame ? frame->GetMdiArea() : nullptr;
    QWidget* sub = GetSafeHwnd();
    if (!area || !sub)
        return;
    // The lower bound keeps the sizes computed below usable while the main window is tiny or not
    // yet laid out.
    const QSize client = area->viewport()->size().expandedTo(QSize(320, 240));
    const int spacing = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) +
                        sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    // The number of steps before the offset wraps, about a third of the height. A client of 900 x
    // 600 with spacing 30 gives 600 / 90 = 6. The inner max avoids a division by zero if the style
    // reports no caption or frame.
    const int stagger = std::max(0, client.height() / (3 * std::max(spacing, 1)));
    int others = 0;
    // Hidden windows and this one do not count, so the first visible child starts in the corner.
    for (QMdiSubWindow* window : area->subWindowList())
        others += window != sub && !window->isHidden();
    // With spacing 30 and 6 steps, the seventh window (6 others) sits at 180 and the eighth is
    // back at 0. The size below is 720 x 420, so even the one at 180 ends exactly at the client's
    // edge.
    const int offset = spacing * (others % (stagger + 1));
    sub->setGeometry(offset, offset, client.width() - stagger * spacing,
                     client.height() - stagger * spacing);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    // Only the first activation places the window; later ones keep the position and size the user
    // gave it.
    if (!m_bPlaced) {
        PlaceByDefault();
        m_bPlaced = true;
    }
    // Shown before it is activated, since OnSubWindowActivated and the search for a successor both
    // pass over hidden windows.
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    MDIActivate();
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*) {
    if (CView* view = GetActiveView())
        view->OnActivateView(bActivate, view, view);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL) {
    CDocument* doc = GetActiveDocument();
    CString title = doc ? doc->GetTitle() : m_strTitle;
    // Zero means the document has a single window; otherwise window 2 of "Name" shows "Name:2".
    if (m_nWindow > 0) {
        CString number;
        number.Format(":%d", m_nWindow);
        title += number;
    }
    SetTitleText(title);
    // The main title contains the active document's title, so it has to follow a change there.
    if (CMDIFrameWnd* frame = GetMDIFrame(); frame && frame->MDIGetActive() == this)
        frame->OnUpdateFrameTitle(TRUE);
}

BOOL CMDIChildWnd::DestroyWindow() {
    // Activation moves on while this window still exists, so the view can be told it is no longer
    // active.
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnChildDestroying(this);
    return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::OnClose() {
    CFrameWnd::OnClose();
}

void CMDIChildWnd::PostNcDestroy() {
    // Covers a window destroyed without DestroyWindow. It must precede the base call, after which
    // this object may be gone.
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnChildDestroying(this);
    CFrameWnd::PostNcDestroy();
}
