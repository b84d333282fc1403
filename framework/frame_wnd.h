// Frames: the main window and the document windows. A frame routes commands
// (its active view, that view's document, itself, the application), shows
// the menu of a resource number, runs its accelerators and holds control bars.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/wnd.h"

class CControlBar;
class CDocTemplate;
class CDocument;
class CView;
class MenuTree;
class QMainWindow;
class QMenu;
class QMenuBar;
class QAction;

// What a new frame needs to make its view.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// Control-bar styles.
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;
    static constexpr const char kClassName[] = "CFrameWnd";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CFrameWnd>(); }
    const MessageMap* GetMessageMap() const override;
    BOOL IsFrameWnd() const override { return TRUE; }

    // Creates the frame with the menu, accelerators, icon and title (first
    // field of the string) of resource nIDResource. On FALSE the frame object
    // has been deleted, as after its window is destroyed.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    // The active document frame: this frame for a plain or child frame.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();

    // After a document's frame is made: makes the first view active, sends
    // OnInitialUpdate to the views and shows the frame when asked.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    int m_nWindow = 0; // window number among the frames of one document (0: only one)

    // Docking sides are recorded only: bars stay where they were created.
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }

    // Control bars of this frame by id (AFX_IDW_TOOLBAR ...), shown or hidden.
    CControlBar* GetControlBar(UINT nID) const;
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay = FALSE);
    // Refreshes the enabled state of every bar's buttons now (also done after
    // each command and whenever the active window changes).
    void UpdateCommandUI();
    // The main frame's UpdateCommandUI, when there is a main frame.
    static void UpdateMainFrameCommandUI();

    // Shows the drop-down menus in `host` from now on (a menu-bar band);
    // until then they show in the window's own menu bar.
    void SetMenuHost(QMenuBar* host);
    QMenuBar* GetMenuHost() const;
    // The menu item of command `nID` in the menu shown now, or null.
    QAction* FindMenuAction(UINT nID) const;
    // Puts the button images of toolbar resource nIDToolBar beside the menu
    // items of the same commands.
    void SetMenuImagesFromToolBar(UINT nIDToolBar);
    // Refreshes the items of one drop-down menu (called before it shows).
    void UpdateMenuItems(QMenu* menu);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnDropFiles(const std::vector<CString>& paths) override;
    void PostNcDestroy() override;

    // View > Toolbar / Status Bar: shows or hides the bar whose id is the command's.
    void OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

    // Framework use.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    QMainWindow* GetMainWindowWidget() const;
    UINT m_nIDHelp = 0; // the resource number given to LoadFrame

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override; // menu, keys, icon, then OnCreateClient
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CView* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    HWND CreateWidget(const CREATESTRUCT& cs, HWND parent) override;
    // The menu resource to show now (MDI frames: the active document's).
    virtual UINT GetMenuResourceId() const { return m_nIDHelp; }
    void ShowMenu(UINT nIDResource);
    // Puts the view's widget into the frame's client area.
    virtual void PlaceClientWidget(HWND widget);
    void SetTitleText(const CString& text);
    CString m_strTitle; // the frame's own title (string nIDResource, field 0)

private:
    void InstallAccelerators(UINT nIDResource);
    MenuTree* MenuFor(UINT nIDResource);

    CView* m_pViewActive = nullptr;
    DWORD m_dwDockStyle = 0;
    std::vector<CControlBar*> m_controlBars;
    std::map<UINT, std::unique_ptr<MenuTree>> m_menus;
    UINT m_nShownMenu = 0;
    UINT m_nMenuImagesToolBar = 0;
    QPointer<QMenuBar> m_menuHost;
    bool m_bAddToTitle = false;
    QMetaObject::Connection m_focusWatch;
};
