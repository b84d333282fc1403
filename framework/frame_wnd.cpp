/*
 * Runs a frame window: its title, menus, shortcuts, control bars, active view and closing.
 * LoadFrame creates the window, OnCreate adds the menu, shortcuts and icon, and OnCreateClient
 * makes the view if the context names a class. Commands go to the active view, then the frame,
 * then the application. Bars are refreshed when the focus moves, a frame is shown or activated, or
 * a command has run. Frames must be allocated with new, since PostNcDestroy deletes them.
 */
#include "framework/frame_wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

#include "framework/bars.h"
#include "framework/document.h"
#include "framework/menu_tree.h"
#include "framework/view.h"
#include "framework/win_app.h"
#include "framework/wnd_widget.h"

namespace {

// The top-level window of a frame.
class FrameWidget : public QMainWindow, public WidgetLink {
public:
    // With a parent, Qt::Window keeps the frame a separate top-level window instead of embedding
    // it in the parent's area.
    FrameWidget(CWnd* owner, QWidget* parent)
        : QMainWindow(parent, parent ? Qt::Window : Qt::WindowFlags()), WidgetLink(owner) {}
    ~FrameWidget() override { ReleaseOwner(); }

protected:
    void showEvent(QShowEvent* event) override {
        QMainWindow::showEvent(event);
        if (auto* frame = dynamic_cast<CFrameWnd*>(Owner()))
            frame->UpdateCommandUI();
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore(); // the CWnd decides and destroys the window itself
        AskOwnerToClose(this);
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        std::vector<CString> paths;
        // dragEnterEvent accepts any URLs, so those that are not local files are dropped here.
        // encodeName gives the path in the file system's own encoding.
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile())
                paths.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
        event->acceptProposedAction();
        if (Owner() && !paths.empty())
            Owner()->OnDropFiles(paths);
    }
};

// The toolbar and its bitmap share one resource id, and the bitmap is a horizontal strip. With
// 16-pixel buttons, index 2 is cut from x = 32. A missing resource gives a null pixmap.
QPixmap ToolBarImage(UINT nIDToolBar, int index) {
    const ToolBarResource* toolbar = AfxFindToolBar(nIDToolBar);
    const BitmapResource* bitmap = AfxFindBitmap(nIDToolBar);
    if (!toolbar || !bitmap)
        return {};
    return QPixmap(bitmap->xpm)
        .copy(index * toolbar->buttonWidth, 0, toolbar->buttonWidth, toolbar->buttonHeight);
}

} // namespace

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() {
    // The connected lambda captures this frame, so it must not outlive it, even if the widget it
    // is tied to does.
    QObject::disconnect(m_focusWatch);
}

const MessageMap* CFrameWnd::GetMessageMap() const {
    // Static, as is the map below, because callers keep using the returned pointer after the call.
    static const MessageEntry entries[] = {
        MapCommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck),
        MapUpdate(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu),
        MapUpdate(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu),
    };
    static const MessageMap map{CWnd::GetMessageMap(), entries};
    return &map;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    // The resource id and title are stored before CreateEx because OnCreate reads the id for the
    // shortcuts and icon.
    m_nIDHelp = nIDResource;
    m_strTitle = AfxExtractSubString(AfxLoadString(nIDResource), 0);
    m_bAddToTitle = (dwDefaultStyle & FWS_ADDTOTITLE) != 0;
    // WS_VISIBLE is held back so that the frame does not appear half built; ActivateFrame shows it
    // later.
    if (!CreateEx(0, nullptr, m_strTitle, dwDefaultStyle & ~WS_VISIBLE, CRect(), pParentWnd, 0,
                  pContext))
        return FALSE; // the frame is gone
    QWidget* widget = GetSafeHwnd();
    // Only a top-level window is sized here, to three quarters of the free screen: 1920 x 1080
    // gives 1440 x 810. An embedded frame gets its size from its container.
    if (widget->isWindow()) {
        const QScreen* screen = widget->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        widget->resize(area.width() * 3 / 4, area.height() * 3 / 4);
    }
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

HWND CFrameWnd::CreateWidget(const CREATESTRUCT&, HWND parent) {
    return new FrameWidget(this, parent);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // Menus and shortcuts are set up only when the widget is a QMainWindow; a frame with another
    // kind of widget still gets its icon and client.
    if (QMainWindow* window = GetMainWindowWidget()) {
        ShowMenu(GetMenuResourceId());
        InstallAccelerators(m_nIDHelp);
        // As when idle: the bars follow the focus (the active window, the control used).
        m_focusWatch = QObject::connect(qApp, &QApplication::focusChanged, window,
                                        [this] { UpdateCommandUI(); });
    }
    if (CWinApp* app = AfxGetApp())
        if (HICON icon = app->LoadIcon(m_nIDHelp))
            GetSafeHwnd()->setWindowIcon(*icon);
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    // By the framework's convention -1 from OnCreate makes creation fail, so a view that cannot be
    // made fails the whole frame.
    return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        // The class made something other than a view, or nothing; deleting null is harmless.
        delete object;
        return nullptr;
    }
    // Attached before the window exists, so that the view already has its document while it is
    // being created.
    if (pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(view);
    if (!view->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, nID, pContext))
        return nullptr; // the view has deleted itself
    PlaceClientWidget(view->GetSafeHwnd());
    return view;
}

void CFrameWnd::PlaceClientWidget(HWND widget) {
    if (QMainWindow* window = GetMainWindowWidget())
        window->setCentralWidget(widget);
}

QMainWindow* CFrameWnd::GetMainWindowWidget() const {
    return dynamic_cast<QMainWindow*>(GetSafeHwnd());
}

// The new view is recorded before either call, so handlers that ask for the active view get the
// new one. The old view is told first. Without bNotify the change is silent, and selecting the
// view that is already active does nothing.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    if (old == pViewNew)
        return;
    m_pViewActive = pViewNew;
    if (!bNotify)
        return;
    if (old)
        old->OnActivateView(FALSE, pViewNew, old);
    if (pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    // A frame without an active view adopts its first pane quietly, so that GetActiveDocument
    // works for the title set at the end.
    if (!GetActiveView())
        if (auto* view = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST)))
            SetActiveView(view, FALSE);
    if (pDoc) {
        // A copy, because OnInitialUpdate may add or remove views. Views in other frames are
        // skipped, as those windows have their own initial update.
        const std::vector<CView*> views = pDoc->GetViews();
        for (CView* view : views)
            if (view->GetParentFrame() == this)
                view->OnInitialUpdate();
    }
    if (bMakeVisible)
        ActivateFrame();
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    if (QWidget* widget = GetSafeHwnd()) {
        widget->raise();
        widget->activateWindow();
    }
    UpdateMainFrameCommandUI();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* doc = GetActiveDocument();
    // The document's title appears only if the frame was loaded with FWS_ADDTOTITLE and the title
    // is not empty: "Editor" and "notes.txt" give "Editor - notes.txt".
    if (bAddToTitle && m_bAddToTitle && doc && !doc->GetTitle().IsEmpty())
        SetTitleText(m_strTitle + " - " + doc->GetTitle());
    else
        SetTitleText(m_strTitle);
}

void CFrameWnd::SetTitleText(const CString& text) {
    if (QWidget* widget = GetSafeHwnd())
        widget->setWindowTitle(QString::fromUtf8(text.GetString()));
}

// --- control bars ---

void CFrameWnd::AddControlBar(CControlBar* pBar) {
    m_controlBars.push_back(pBar);
}
void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    std::erase(m_controlBars, pBar);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
    // A registered bar without a window counts as absent.
    for (CControlBar* bar : m_controlBars)
        if (bar->GetDlgCtrlID() == nID && bar->GetSafeHwnd())
            return bar;
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
    if (QWidget* placement = pBar ? pBar->GetPlacement() : nullptr)
        placement->setVisible(bShow != FALSE);
}

void CFrameWnd::OnBarCheck(UINT nID) {
    if (CControlBar* bar = GetControlBar(nID))
        ShowControlBar(bar, bar->GetPlacement()->isHidden(), FALSE);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar && !bar->GetPlacement()->isHidden() ? 1 : 0);
}

void CFrameWnd::UpdateCommandUI() {
    // A copy, so that a bar registering or leaving during the updates does not invalidate the
    // loop.
    const std::vector<CControlBar*> bars = m_controlBars;
    for (CControlBar* bar : bars)
        bar->OnUpdateCmdUI(this, TRUE);
}

void CFrameWnd::UpdateMainFrameCommandUI() {
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->UpdateCommandUI();
}

// --- menus and keys ---

MenuTree* CFrameWnd::MenuFor(UINT nIDResource) {
    // Each menu is built once and cached, so switching back to it keeps its actions and icons. A
    // failed lookup is not cached and can succeed later, for instance once the window exists.
    auto found = m_menus.find(nIDResource);
    if (found != m_menus.end())
        return found->second.get();
    const MenuResource* resource = AfxFindMenu(nIDResource);
    if (!resource || !GetSafeHwnd())
        return nullptr;
    auto tree = std::make_unique<MenuTree>(*resource, this, GetSafeHwnd());
    MenuTree* raw = tree.get();
    m_menus.emplace(nIDResource, std::move(tree));
    if (m_nMenuImagesToolBar)
        SetMenuImagesFromToolBar(m_nMenuImagesToolBar);
    return raw;
}

QMenuBar* CFrameWnd::GetMenuHost() const {
    if (m_menuHost)
        return m_menuHost.data();
    QMainWindow* window = GetMainWindowWidget();
    // menuWidget() is used because QMainWindow::menuBar() would create an empty bar just by being
    // asked.
    return window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
}

void CFrameWnd::ShowMenu(UINT nIDResource) {
    QMainWindow* window = GetMainWindowWidget();
    // Nothing to do if this menu is already on a bar. SetMenuHost sets m_nShownMenu to 0 to get
    // past this test.
    if (!window || (nIDResource == m_nShownMenu && GetMenuHost()))
        return;
    MenuTree* tree = MenuFor(nIDResource);
    // A frame without a menu gets no bar, but an existing bar is emptied below.
    if (!tree && !GetMenuHost())
        return;
    QMenuBar* host = m_menuHost ? m_menuHost.data() : window->menuBar();
    // Takes the popups off the bar without deleting them, so their cached tree can be shown again.
    host->clear();
    if (tree)
        for (QMenu* popup : tree->Popups())
            host->addMenu(popup);
    m_nShownMenu = nIDResource;
}

void CFrameWnd::SetMenuHost(QMenuBar* host) {
    QMainWindow* window = GetMainWindowWidget();
    if (window && window->menuWidget() && window->menuWidget() != host)
        window->setMenuWidget(nullptr); // the window's own bar goes
    m_menuHost = host;
    const UINT shown = m_nShownMenu ? m_nShownMenu : GetMenuResourceId();
    m_nShownMenu = 0;
    ShowMenu(shown);
}

QAction* CFrameWnd::FindMenuAction(UINT nID) const {
    auto found = m_menus.find(m_nShownMenu);
    return found != m_menus.end() ? found->second->FindAction(nID) : nullptr;
}

void CFrameWnd::UpdateMenuItems(QMenu* menu) {
    auto found = m_menus.find(m_nShownMenu);
    if (found != m_menus.end())
        found->second->Update(menu);
}

void CFrameWnd::SetMenuImagesFromToolBar(UINT nIDToolBar) {
    // Remembered before the lookup so that MenuFor can give the same images to menus built later.
    m_nMenuImagesToolBar = nIDToolBar;
    const ToolBarResource* toolbar = AfxFindToolBar(nIDToolBar);
    if (!toolbar)
        return;
    int image = 0;
    for (UINT id : toolbar->items) {
        // Separators have no picture in the strip and must not advance the index: for A,
        // separator, B the images are 0 and 1.
        if (id == ID_SEPARATOR)
            continue;
        const QPixmap pixmap = ToolBarImage(nIDToolBar, image++);
        for (auto& entry : m_menus)
            if (QAction* action = entry.second->FindAction(id))
                action->setIcon(QIcon(pixmap));
    }
}

void CFrameWnd::InstallAccelerators(UINT nIDResource) {
    const AcceleratorTable* table = AfxFindAccelerators(nIDResource);
    if (!table)
        return;
    for (const Accelerator& key : table->keys) {
        const int sequence = KeyOf(key);
        // A key without a Qt equivalent gives 0 and gets no shortcut.
        if (!sequence)
            continue;
        auto* shortcut = new QShortcut(QKeySequence(sequence), GetSafeHwnd());
        shortcut->setContext(Qt::WindowShortcut);
        const UINT command = key.command;
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [this, command] {
            CCmdUI state(command);
            // The state is asked for at the moment of the key press, so a shortcut cannot run a
            // command that is disabled just then.
            CCmdTarget::UpdateCommandState(*this, state);
            if (state.m_bEnabled)
                OnCommand(MAKEWPARAM(WORD(command), 0), 0);
        });
    }
}

// --- routing and closing ---

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The first target that returns TRUE ends the search, so a view can override a command that
    // the frame or application also handles.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = CWnd::OnCommand(wParam, lParam); // may destroy this frame
    // Goes through the main window and touches no member, which matters because this frame may be
    // gone by now.
    UpdateMainFrameCommandUI();
    return handled;
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    // The main frame closes the whole application: the user can still stop it in SaveAllModified,
    // then the documents close while the main window still exists.
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    if (doc && doc->m_bAutoDelete) {
        bool otherFrame = false;
        // With the document shown in two frames, closing one finds the other and destroys just
        // this window. Closing the second finds none and closes the document.
        for (CView* view : doc->GetViews())
            otherFrame = otherFrame || view->GetParentFrame() != this;
        if (!otherFrame) {
            // Nothing may use this frame after the call, hence the immediate return.
            doc->OnCloseDocument(); // takes this frame with it
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDropFiles(const std::vector<CString>& paths) {
    if (QWidget* widget = GetSafeHwnd())
        widget->activateWindow();
    if (CWinApp* app = AfxGetApp())
        for (const CString& path : paths)
            app->OpenDocumentFile(path);
}

void CFrameWnd::PostNcDestroy() {
    CWinApp* app = AfxGetApp();
    // Worked out before the deletion, since only local variables may be used after it. Clearing
    // m_pMainWnd keeps AfxGetMainWnd from handing out the deleted frame.
    const bool wasMain = app && app->m_pMainWnd == this;
    if (wasMain)
        app->m_pMainWnd = nullptr;
    delete this;
    if (wasMain && app->IsRunning())
        QCoreApplication::exit(0); // the main frame is gone: the event loop ends
}
