// The main frame: a rebar with the menu bar, the toolbar and the selection
// bar along the top, the status bar along the bottom, the document windows
// in between. The selection bar sets the active document's current view,
// cycle and tint colours and repaints its window at once.
#pragma once

#include <array>

#include "app/kit_bars.h"
#include "app/kit_frames.h"
#include "app/kit_status_bar.h"
#include "app/my_dlg_bar.h"
#include "app/well_button.h"
#include "res/resource_ids.h"

class CTyxDoc;
class CMainFrame;

// The one main frame, from the end of its construction until it is destroyed.
extern CMainFrame* g_pMainFrame;

// The wells' control ids in well order: well i shows tint colour i.
inline constexpr std::array<UINT, 8> g_wellIds = {1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
static_assert(g_wellIds.front() == IDC_COLOR0 && g_wellIds.back() == IDC_COLOR7);

class CMainFrame : public SECMDIFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;
    static constexpr const char kClassName[] = "CMainFrame";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CMainFrame>(); }
    const MessageMap* GetMessageMap() const override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Shows document `doc` in the selection bar: the "max" labels, the two
    // edits (which then report their change, as typing does) and the wells.
    void LoadSelectionBar(const CTyxDoc& doc);

    SECWellButton m_wndWells[8];
    SECStatusBar m_wndStatusBar;
    SECCustomToolBar m_wndToolBar;
    SECReBar m_wndReBar;
    CMyDlgBar m_wndDlgBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

    void OnColorWell();
    void OnChangeView();
    void OnChangeCycle();
    void OnFileNew();
    LRESULT OnWellColorChanged(WPARAM wParam, LPARAM lParam);

private:
    BOOL CreateMenuBar();
    BOOL CreateToolBar();
    BOOL CreateSelectionBar();
    BOOL CreateReBar();
    BOOL CreateStatusBar();
    // The active document window's view and document, or null when none is active.
    CView* ActiveView();
    CTyxDoc* ActiveDocument();
    int ReadEditNumber(UINT nID) const;
};
