// The concrete control bars: dialog bar, rebar, toolbar, status bar, and a
// bar that shows the frame's menus.
#pragma once

#include <vector>

#include "framework/control_bar.h"

class QStatusBar;
class QLabel;

// A bar made from a dialog template, at the template's size. Its controls'
// notifications go to the owner (the frame, through a rebar when it is in one).
class CDialogBar : public CControlBar {
public:
    static constexpr const char kClassName[] = "CDialogBar";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CDialogBar>(); }
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    int m_cxDefault = 0, m_cyDefault = 0; // the template's size in pixels
};

// Rebar band styles.
inline constexpr DWORD RBS_BANDBORDERS = 0x0400;
inline constexpr DWORD RBBS_BREAK = 0x0001;
inline constexpr DWORD RBBS_FIXEDSIZE = 0x0002;
inline constexpr DWORD RBBS_FIXEDBMP = 0x0020;
inline constexpr DWORD RBBS_GRIPPERALWAYS = 0x0080;
inline constexpr DWORD RBBS_NOGRIPPER = 0x0100;

// Holds bars as bands along the top edge, in the order they are added; each
// band has a gripper (unless RBBS_NOGRIPPER) by which it can be moved.
class CReBar : public CControlBar {
public:
    static constexpr const char kClassName[] = "CReBar";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CReBar>(); }
    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    // Makes control bar `pBar` (of the same frame) the next band. The text
    // shows before the bar; background bitmaps are not drawn.
    BOOL AddBar(CWnd* pBar, LPCTSTR pszText = nullptr, void* pbmp = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    int GetBandCount() const { return int(m_bands.size()); }
    CControlBar* GetBandBar(int index) const; // in band order
    void RemoveBand(CControlBar* bar);        // framework use: the bar is going

private:
    std::vector<CControlBar*> m_bands;
};

// Toolbar button styles (the flat look is Qt's own).
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;

// Buttons of a toolbar resource; each sends its command to the frame and is
// enabled by the command route. Tooltips with CBRS_TOOLTIPS, status-bar
// prompts with CBRS_FLYBY (strings numbered like the commands: "prompt\ntip").
class CToolBar : public CControlBar {
public:
    static constexpr const char kClassName[] = "CToolBar";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CToolBar>(); }
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect rcBorders = CRect(),
                  UINT nID = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT nIDResource); // FALSE when the resource is missing
    int GetCount() const;               // items, separators included
    UINT GetItemID(int nIndex) const;   // ID_SEPARATOR for a separator
    QAction* GetItemAction(int nIndex) const;
    void SetBarStyle(DWORD dwStyle) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    void ApplyTips();
};

// Status-bar pane style: the pane's text shows greyed (a key indicator
// whose key is off).
inline constexpr UINT SBPS_DISABLED = 0x04000000;

// The status bar: a message pane ("Ready" when idle, command prompts while
// a menu item or button is pointed at) and indicator panes.
class CStatusBar : public CControlBar {
public:
    static constexpr const char kClassName[] = "CStatusBar";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CStatusBar>(); }
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // ID_SEPARATOR is the message pane; other ids show their string resource.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText);
    // 0 or SBPS_DISABLED; other style bits are not kept.
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);

private:
    std::vector<std::pair<UINT, QLabel*>> m_panes;
};

// Shows the frame's menus (the main menu, or the active document's) as a bar.
class CMenuBar : public CControlBar {
public:
    static constexpr const char kClassName[] = "CMenuBar";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CMenuBar>(); }
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_CONTROLBAR_LAST);
};
