/*
 * Places a bar's content widget in a frame, inside a toolbar band unless the caller asks for none,
 * and keeps its margins and button states current. CreateBar registers the bar with the frame;
 * PostNcDestroy and the destructor both undo that and delete the band. Update passes ask the
 * frame's command route about the bar's buttons, while commands the bar does not handle go on to
 * its owner.
 */
#include "framework/control_bar.h"

#include "framework/bars.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QToolBar>

namespace {

// The state of one dialog-bar button while the frame decides it.
class ButtonState : public CCmdUI {
public:
    explicit ButtonState(CWnd* button) : CCmdUI(button->GetDlgCtrlID()), m_button(button) {}
    void Apply() {
        m_button->EnableWindow(m_bEnabled);
        // m_nCheck stays -1 unless a handler calls SetCheck, so a button without a check state
        // gets no BM_SETCHECK.
        if (m_nCheck >= 0)
            m_button->SendMessage(BM_SETCHECK, m_nCheck ? BST_CHECKED : BST_UNCHECKED);
    }

private:
    CWnd* m_button;
};

CFrameWnd* FrameOf(CWnd* wnd) {
    if (!wnd)
        return nullptr;
    return wnd->IsFrameWnd() ? static_cast<CFrameWnd*>(wnd) : wnd->GetParentFrame();
}

} // namespace

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
    if (auto* rebar = dynamic_cast<CReBar*>(GetParent()))
        rebar->RemoveBand(this);
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    // m_band is a QPointer, so it reads null once the band has been deleted elsewhere, and this
    // delete then does nothing.
    delete m_band.data();
}

BOOL CControlBar::CreateBar(CWnd* pParentWnd, QWidget* content, DWORD dwStyle, UINT nID,
                            bool bandless) {
    CFrameWnd* frame = FrameOf(pParentWnd);
    QMainWindow* window = frame ? frame->GetMainWindowWidget() : nullptr;
    if (!window || GetSafeHwnd()) {
        // CreateBar takes over content even when it fails, so the caller must not use or delete it
        // after a FALSE.
        delete content;
        return FALSE;
    }
    SetParentWnd(pParentWnd);
    Attach(content, nID);
    m_pDockSite = frame;
    // The window bits are dropped from the stored bar style; visibility is read from the dwStyle
    // argument further down.
    m_dwStyle = dwStyle & ~(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (!bandless) {
        auto* band = new QToolBar(window);
        band->setObjectName(QString("band%1").arg(nID));
        band->setMovable(false);
        band->setFloatable(false);
        band->setAllowedAreas((dwStyle & CBRS_ALIGN_BOTTOM) ? Qt::BottomToolBarArea
                                                            : Qt::TopToolBarArea);
        band->addWidget(content);
        content->show();
        window->addToolBar(
            (dwStyle & CBRS_ALIGN_BOTTOM) ? Qt::BottomToolBarArea : Qt::TopToolBarArea, band);
        m_band = band;
    }
    frame->AddControlBar(this);
    // Must follow the band's creation, so that GetPlacement returns the band and not the content
    // inside it.
    GetPlacement()->setVisible((dwStyle & WS_VISIBLE) != 0);
    ApplyBorders();
    return TRUE;
}

QWidget* CControlBar::GetPlacement() const {
    if (m_band)
        return m_band.data();
    return GetSafeHwnd();
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
    m_dwStyle = dwStyle;
    ApplyBorders();
}

void CControlBar::ApplyBorders() {
    QWidget* content = GetSafeHwnd();
    if (!content)
        return;
    content->setContentsMargins((m_dwStyle & CBRS_BORDER_LEFT) ? m_cxLeftBorder : 0,
                                (m_dwStyle & CBRS_BORDER_TOP) ? m_cyTopBorder : 0,
                                (m_dwStyle & CBRS_BORDER_RIGHT) ? m_cxRightBorder : 0,
                                (m_dwStyle & CBRS_BORDER_BOTTOM) ? m_cyBottomBorder : 0);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    // The border widths are public fields that can change without a call to SetBarStyle, so each
    // pass applies them again.
    ApplyBorders();
    if (!pTarget || !bDisableIfNoHndler)
        return;
    // Every button of the bar follows the route; edits and labels are left alone.
    QWidget* content = GetSafeHwnd();
    if (!content)
        return;
    for (QAbstractButton* button : content->findChildren<QAbstractButton*>()) {
        CWnd* wnd = CWnd::FromHandle(button);
        // Buttons with no window object, no id or the shared IDC_STATIC id name no command and
        // keep their state.
        if (!wnd || wnd->GetDlgCtrlID() == 0 || wnd->GetDlgCtrlID() == IDC_STATIC)
            continue;
        ButtonState state(wnd);
        CCmdTarget::UpdateCommandState(*pTarget, state);
        state.Apply();
    }
}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* owner = GetOwner();
    return owner && owner->OnCommand(wParam, lParam);
}

void CControlBar::PostNcDestroy() {
    if (auto* rebar = dynamic_cast<CReBar*>(GetParent()))
        rebar->RemoveBand(this);
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    // Cleared so that the destructor does not remove the bar from the frame a second time.
    m_pDockSite = nullptr;
    delete m_band.data();
}
