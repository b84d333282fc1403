// The main frame: along the top the menu bar, the toolbar and the selection
// bar as movable bands (wrapping onto more rows when narrow), the status bar
// along the bottom, the document windows in between. The selection bar sets
// the active document's current view, cycle and tint colours and repaints
// its window at once.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/lock_keys.h"
#include "app/my_dlg_bar.h"
#include "app/well_button.h"
#include "framework/mdi_frame.h"
#include "res/resource_ids.h"

class CTyxDoc;
class CTyxView;
class CMainFrame;
class CPresetBar;
class QLabel;
class CFactsLabel;
class QMenuBar;
class QStatusBar;

// The one main frame, from the end of its construction until it is destroyed.
extern CMainFrame* g_pMainFrame;

// The wells' control ids in well order: well i shows tint colour i.
inline constexpr std::array<UINT, 8> g_wellIds = {1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
static_assert(g_wellIds.front() == IDC_COLOR0 && g_wellIds.back() == IDC_COLOR7);

class CMainFrame : public CMDIFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Shows document `doc` in the selection bar: the "max" labels, the two
    // edits (which then report their change, as typing does) and the wells.
    void LoadSelectionBar(const CTyxDoc& doc);
    // Enables the bar's edits and labels, or empties and disables them.
    void EnableSelectionBar(bool document);
    void ShowLockKeys(const LockKeyState& state);
    QString GetPaneText(int index) const; // 0: the message pane, 1-3: CAP, NUM, SCRL
    bool IsPaneLit(int index) const;
    int GetBandRows() const { return m_nBandRows; }
    QMenuBar* GetMenuBar() const; // the one shown now
    // The active window's sprite facts and zoom, as the status bar shows them.
    QString GetFactsText() const;
    QString GetZoomText() const;

    // A step or a playing frame of `view`: into the edits as if typed when
    // it is the active view, straight into its document otherwise.
    void SelectFromView(CTyxView& view, int32_t nView, int32_t nCycle);
    // The status bar's facts and zoom, and the frame rate, of the active view.
    void ShowViewFacts();

    // The wells, New, the bars; Window New, Cascade, Tile, Arrange Icons.
    bool HandleCommand(UINT nID, CommandStatus* pState) override;
    void DragAcceptFiles(bool bAccept = true) { setAcceptDrops(bAccept); }
    void OnDropFiles(const std::vector<std::string>& paths);
    void OnColorWell();
    void OnChangeView();
    void OnChangeCycle();
    void OnFileNew();
    void OnWellColorChanged(UINT nID, COLORREF color);

    SECWellButton* m_wndWells[8] = {};
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QToolBar* m_pMenuBar = nullptr; // the band that holds the menus
    CMyDlgBar* m_wndDlgBar = nullptr;
    CPresetBar* m_pPresetBar = nullptr; // tint presets, beside the wells

protected:
    int OnCreate() override;
    void OnActiveWindowChanged() override;
    // A document window's view: its activation fills the selection bar, its
    // steps go through the bar, its options show in the status bar.
    void OnViewMade(CView* pView) override;
    // A failed open or a damaged view is named in the status bar.
    void OnDocumentOpened(CDocument* pDoc, const char* lpszPathName, bool bOpened) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override; // remembers the window first
    void showEvent(QShowEvent* event) override;   // fits the screen with the frame known

private:
    bool CreateMenuBar(const CommandActions& actions);
    bool CreateSelectionBar();
    void CreateStatusBar();
    void FillRecentFiles(QMenu* file);
    void FillWindowList(QMenu* window);
    void LayoutBands();
    void ToggleBar(QWidget* bar);
    bool OnWindowCommand(UINT nID, CommandStatus* pState);
    void ArrangeIcons();
    bool OnViewCommand(UINT nID, CommandStatus* pState);
    // The frame rate box beside the template's controls, wheel steps on the edits.
    void AddSelectionBarExtras();
    CTyxView* ActiveTyxView() const;
    // The active window's view and its document; both null without one.
    struct ActiveSprite {
        CTyxView* view = nullptr;
        CTyxDoc* doc = nullptr;
    };
    ActiveSprite ActiveViewAndDocument() const;
    void WatchActiveTitle();
    // Size, position and bar layout, kept in the profile.
    void RestoreWindowLayout();
    void FitToScreen();
    void SaveWindowLayout() const;
    QSize DefaultSize() const;

    QMenuBar* m_menus[2] = {};      // menu 128, menu 129
    QAction* m_menuPlaces[2] = {};  // their places in the band
    std::vector<QAction*> m_listed; // recent files and windows listed in menus now
    QLabel* m_panes[4] = {};
    CFactsLabel* m_factsPane = nullptr;
    bool m_fittedOnShow = false;
    bool m_bStatusMessage = false; // a message (readout, failed open) has the facts' room
    QLabel* m_zoomPane = nullptr;
    QMetaObject::Connection m_titleWatch;
    int m_nBandRows = 1;
};
