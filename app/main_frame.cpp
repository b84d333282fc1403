#include "app/main_frame.h"

#include <climits>
#include <cstdlib>

#include "app/create_command.h"
#include "framework/view.h"
#include "viewer/tyx_doc.h"

CMainFrame* g_pMainFrame = nullptr;

namespace {

constexpr DWORD kMenuBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC;
constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
constexpr DWORD kReBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP;
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;
constexpr DWORD kKitBarStyle = 0x100; // the kit's extended bar style
constexpr DWORD kBandStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP;
constexpr UINT kRepaintNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
static_assert(kMenuBarStyle == 0x50002804 && kToolBarStyle == 0x50002800 &&
              kReBarStyle == 0x56002800 && kStatusBarStyle == 0x50008200 && kBandStyle == 0xA0 &&
              kRepaintNow == 0x105);

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The C library's atoi (blanks, optional sign, digits up to the first other
// character; no digits give 0), with numbers beyond int held at its limits
// instead of overflowing.
int AtoiSaturated(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

// An index into `count` entries: 0 for a count of 0 or less.
int32_t ClampIndex(int32_t value, int32_t count) {
    if (count <= 0 || value < 0)
        return 0;
    return value >= count ? count - 1 : value;
}

// "max %d" with count - 1 (a count from the file may be as low as INT_MIN).
CString MaxLabel(int32_t count) {
    CString text;
    text.Format("max %lld", static_cast<long long>(count) - 1);
    return text;
}

} // namespace

CMainFrame::CMainFrame() {
    m_pMenuBar = new SECMDIMenuBar;
    EnableBmpMenus(TRUE, TRUE);
    g_pMainFrame = this;
}

CMainFrame::~CMainFrame() {
    delete m_pMenuBar;
    m_pMenuBar = nullptr;
    // Nothing may reach a frame that is gone.
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

const MessageMap* CMainFrame::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommand(g_wellIds[0], &CMainFrame::OnColorWell),
        MapCommand(g_wellIds[1], &CMainFrame::OnColorWell),
        MapCommand(g_wellIds[2], &CMainFrame::OnColorWell),
        MapCommand(g_wellIds[3], &CMainFrame::OnColorWell),
        MapCommand(g_wellIds[4], &CMainFrame::OnColorWell),
        MapCommand(g_wellIds[5], &CMainFrame::OnColorWell),
        MapCommand(g_wellIds[6], &CMainFrame::OnColorWell),
        MapCommand(g_wellIds[7], &CMainFrame::OnColorWell),
        MapNotify(EN_CHANGE, IDC_VIEW, &CMainFrame::OnChangeView),
        MapNotify(EN_CHANGE, IDC_CYCLE, &CMainFrame::OnChangeCycle),
        MapCommand(ID_FILE_NEW, &CMainFrame::OnFileNew),
        MapMessage(WM_WELL_COLOR_CHANGED, &CMainFrame::OnWellColorChanged),
    };
    static const MessageMap map{SECMDIFrameWnd::GetMessageMap(), entries};
    return &map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    return CMDIFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (SECMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreateMenuBar() || !CreateToolBar() || !CreateSelectionBar() || !CreateReBar() ||
        !CreateStatusBar())
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    AddToolBarImagesToMenus(IDR_MAINFRAME);
    return 0;
}

BOOL CMainFrame::CreateMenuBar() {
    auto* menuBar = static_cast<SECMDIMenuBar*>(m_pMenuBar);
    if (!menuBar->CreateEx(kKitBarStyle, this, kMenuBarStyle, AFX_IDW_CONTROLBAR_LAST))
        return FALSE;
    menuBar->SetMenuInfo(2, {IDR_MAINFRAME, IDR_TYXTYPE}); // result ignored
    menuBar->SetBarStyle(menuBar->GetBarStyle() & ~CBRS_BORDER_ANY);
    menuBar->m_cxLeftBorder = 0;
    return TRUE;
}

BOOL CMainFrame::CreateToolBar() {
    if (!m_wndToolBar.CreateEx(kKitBarStyle, this, kToolBarStyle, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return FALSE;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_BORDER_ANY);
    m_wndToolBar.m_cxLeftBorder = 0;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    return TRUE;
}

BOOL CMainFrame::CreateSelectionBar() {
    if (!m_wndDlgBar.Create(this, IDR_MAINFRAME, CBRS_ALIGN_TOP, AFX_IDW_DIALOGBAR))
        return FALSE;
    for (size_t i = 0; i < g_wellIds.size(); ++i)
        m_wndWells[i].AttachButton(g_wellIds[i], 0, &m_wndDlgBar); // a missing well stays away
    return TRUE;
}

BOOL CMainFrame::CreateReBar() {
    if (!m_wndReBar.Create(this, RBS_BANDBORDERS, kReBarStyle, AFX_IDW_REBAR))
        return FALSE;
    m_pMenuBar->SetOwner(&m_wndReBar);
    m_wndToolBar.SetOwner(&m_wndReBar);
    return m_wndReBar.AddBar(m_pMenuBar, nullptr, nullptr, kBandStyle) &&
           m_wndReBar.AddBar(&m_wndToolBar, nullptr, nullptr, kBandStyle) &&
           m_wndReBar.AddBar(&m_wndDlgBar, nullptr, nullptr, kBandStyle);
}

BOOL CMainFrame::CreateStatusBar() {
    return m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) &&
           m_wndStatusBar.SetIndicators(kIndicators, int(std::size(kIndicators)));
}

// --- the selection bar ---

CView* CMainFrame::ActiveView() {
    CFrameWnd* frame = GetActiveFrame();
    return frame ? frame->GetActiveView() : nullptr; // the main frame itself has no view
}

CTyxDoc* CMainFrame::ActiveDocument() {
    CView* view = ActiveView();
    return view ? dynamic_cast<CTyxDoc*>(view->GetDocument()) : nullptr;
}

int CMainFrame::ReadEditNumber(UINT nID) const {
    CString text;
    if (CWnd* edit = m_wndDlgBar.GetDlgItem(nID))
        edit->GetWindowText(text);
    return AtoiSaturated(text);
}

void CMainFrame::OnColorWell() {}

void CMainFrame::OnChangeView() {
    CTyxDoc* doc = ActiveDocument();
    if (!doc)
        return;
    doc->m_nCurView = ClampIndex(ReadEditNumber(IDC_VIEW), doc->m_nViews);
    ActiveView()->RedrawWindow(nullptr, nullptr, kRepaintNow);
}

void CMainFrame::OnChangeCycle() {
    CTyxDoc* doc = ActiveDocument();
    if (!doc)
        return;
    doc->m_nCurCycle = ClampIndex(ReadEditNumber(IDC_CYCLE), doc->m_nCycles);
    ActiveView()->RedrawWindow(nullptr, nullptr, kRepaintNow);
}

LRESULT CMainFrame::OnWellColorChanged(WPARAM wParam, LPARAM) {
    CTyxDoc* doc = ActiveDocument();
    if (!doc)
        return 0;
    for (size_t i = 0; i < g_wellIds.size(); ++i)
        if (g_wellIds[i] == wParam) {
            doc->m_colors[i] = m_wndWells[i].GetColor(); // the well holds the chosen colour
            ActiveView()->RedrawWindow(nullptr, nullptr, kRepaintNow);
        }
    return 0;
}

void CMainFrame::OnFileNew() {
    RunCreateCommand();
}

void CMainFrame::LoadSelectionBar(const CTyxDoc& doc) {
    if (CWnd* label = m_wndDlgBar.GetDlgItem(IDC_CYCLE_MAX))
        label->SetWindowText(MaxLabel(doc.m_nCycles));
    if (CWnd* label = m_wndDlgBar.GetDlgItem(IDC_VIEW_MAX))
        label->SetWindowText(MaxLabel(doc.m_nViews));
    CString text;
    text.Format("%d", doc.m_nCurView);
    if (CWnd* edit = m_wndDlgBar.GetDlgItem(IDC_VIEW))
        edit->SetWindowText(text);
    text.Format("%d", doc.m_nCurCycle);
    if (CWnd* edit = m_wndDlgBar.GetDlgItem(IDC_CYCLE))
        edit->SetWindowText(text);
    for (size_t i = 0; i < g_wellIds.size(); ++i)
        m_wndWells[i].SetColor(doc.m_colors[i]);
}
