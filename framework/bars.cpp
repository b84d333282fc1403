/*
 * Puts the framework's control bars on top of Qt widgets. Each kind of bar makes its own widget
 * and passes it to CreateBar, which ties it to the parent. Toolbar actions carry a command number:
 * a click sends it to OnCommand, and OnUpdateCmdUI brings the command's state back to the button.
 * A rebar holds no widgets itself but rearranges the toolbars of other bars in the main window's
 * top area. Status bar panes are labels addressed by their index.
 */
#include "framework/bars.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

#include "framework/dialog_builder.h"
#include "framework/menu_tree.h"
#include "framework/resources.h"

namespace {

// A frame window stands for itself, any other window for its parent frame. Null gives null, so
// callers need to test only the result.
CFrameWnd* FrameOf(CWnd* wnd) {
    if (!wnd)
        return nullptr;
    return wnd->IsFrameWnd() ? static_cast<CFrameWnd*>(wnd) : wnd->GetParentFrame();
}

// Eats the tooltips of a toolbar without CBRS_TOOLTIPS.
class TooltipBlocker : public QObject {
public:
    using QObject::QObject;
    // Returning true stops the event, so tooltips end here and all other events go on to the
    // button.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

// ApplyTips finds its earlier blocker by this name, so a toolbar gets one and not another at each
// call.
constexpr const char kTooltipBlocker[] = "tyxTooltipBlocker";

} // namespace

// --- CDialogBar ---

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    const DialogTemplate* dialog = AfxFindDialog(nIDTemplate);
    if (!dialog)
        return FALSE;
    auto* content = new QWidget;
    const QSize size = DialogPixelSize(*dialog);
    content->setFixedSize(size);
    // WS_VISIBLE is added whatever style the caller gives. The controls follow only after the bar
    // has its window.
    if (!CreateBar(pParentWnd, content, nStyle | WS_VISIBLE, nID))
        return FALSE;
    m_cxDefault = size.width();
    m_cyDefault = size.height();
    BuildDialogControls(*this, *dialog);
    return TRUE;
}

// --- CReBar ---

BOOL CReBar::Create(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID) {
    CFrameWnd* frame = FrameOf(pParentWnd);
    QMainWindow* window = frame ? frame->GetMainWindowWidget() : nullptr;
    if (!window)
        return FALSE;
    auto* content = new QWidget(window); // the bands are the frame's; this only stands for them
    // With the style bit cleared and the widget hidden, the placeholder does not cover part of the
    // main window.
    if (!CreateBar(pParentWnd, content, dwStyle & ~WS_VISIBLE, nID, true))
        return FALSE;
    content->hide();
    return TRUE;
}

BOOL CReBar::AddBar(CWnd* pBar, LPCTSTR pszText, void*, DWORD dwStyle) {
    // The cast gives null for a null pointer as well as for a window that is not a control bar;
    // both end in FALSE below.
    auto* bar = dynamic_cast<CControlBar*>(pBar);
    QToolBar* band = bar ? bar->GetBand() : nullptr;
    QMainWindow* window = m_pDockSite ? m_pDockSite->GetMainWindowWidget() : nullptr;
    // The band is tested first: a non-null band means that bar can be used. The bar must belong to
    // the same frame, and a rebar cannot hold itself.
    if (!band || !window || bar->GetDockingFrame() != m_pDockSite || bar == this)
        return FALSE;
    // Removing a toolbar hides it, so its state is kept and put back below. isHidden is asked
    // because isVisible is also false while the main window is not yet shown.
    const bool visible = !band->isHidden();
    window->removeToolBar(band); // bands follow in the order they are added
    // A break before the first band would have nothing to separate. With bands A, B and C and a
    // break asked for B, A has the first row and B and C share the second.
    if ((dwStyle & RBBS_BREAK) && !m_bands.empty())
        window->addToolBarBreak(Qt::TopToolBarArea);
    window->addToolBar(Qt::TopToolBarArea, band);
    band->setAllowedAreas(Qt::TopToolBarArea);
    band->setMovable(!(dwStyle & RBBS_NOGRIPPER));
    // value(0) is null for a band without actions, and insertWidget then appends the label.
    if (pszText && *pszText)
        band->insertWidget(band->actions().value(0), new QLabel(QString::fromUtf8(pszText)));
    band->setVisible(visible);
    bar->SetParentWnd(this);
    m_bands.push_back(bar);
    return TRUE;
}

CControlBar* CReBar::GetBandBar(int index) const {
    if (index < 0 || size_t(index) >= m_bands.size())
        return nullptr;
    return m_bands[size_t(index)];
}

// Only the entry goes; the bar itself is not deleted. A bar that is not in the list changes
// nothing.
void CReBar::RemoveBand(CControlBar* bar) {
    std::erase(m_bands, bar);
}

// --- CToolBar ---

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(), nID);
}

// The unnamed style and rectangle are accepted but have no effect.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
    auto* content = new QToolBar;
    content->setMovable(false);
    content->setFloatable(false);
    return CreateBar(pParentWnd, content, dwStyle, nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    // Both lookups come before clear(), so an unknown resource leaves the existing buttons in
    // place.
    auto* toolbar = qobject_cast<QToolBar*>(GetSafeHwnd());
    const ToolBarResource* resource = AfxFindToolBar(nIDResource);
    if (!toolbar || !resource)
        return FALSE;
    const BitmapResource* bitmap = AfxFindBitmap(nIDResource);
    const QPixmap strip = bitmap ? QPixmap(bitmap->xpm) : QPixmap();
    const QSize size(resource->buttonWidth, resource->buttonHeight);
    toolbar->clear();
    toolbar->setIconSize(size);
    int image = 0;
    for (UINT id : resource->items) {
        if (id == ID_SEPARATOR) {
            toolbar->addSeparator();
            continue;
        }
        // Only buttons advance the image index, as separators have no picture in the strip: with
        // 16-pixel buttons, the one after a first button and a separator is cut at x = 16. Without
        // a bitmap the copies are empty and the buttons have no icon.
        const QPixmap icon = strip.copy(image++ * size.width(), 0, size.width(), size.height());
        const char* strings = AfxLoadString(id);
        const CString tip = AfxExtractSubString(strings, 1);
        QAction* action = toolbar->addAction(QIcon(icon), QString::fromUtf8(tip.GetString()));
        // The number stored here is what GetItemID, ApplyTips and OnUpdateCmdUI later read back.
        SetCommandId(action, id);
        action->setStatusTip(QString::fromUtf8(AfxExtractSubString(strings, 0).GetString()));
        // With the toolbar as context, the connection ends when that widget is destroyed. The
        // lambda uses this object, so the object must be there as long as clicks can arrive.
        QObject::connect(action, &QAction::triggered, toolbar,
                         [this, id] { OnCommand(MAKEWPARAM(WORD(id), BN_CLICKED), 0); });
    }
    ApplyTips();
    return TRUE;
}

// Separators are actions too, so they count, and indices match the items of the resource.
int CToolBar::GetCount() const {
    auto* toolbar = qobject_cast<QToolBar*>(GetSafeHwnd());
    return toolbar ? int(toolbar->actions().size()) : 0;
}

// value() gives null for an index out of range.
QAction* CToolBar::GetItemAction(int nIndex) const {
    auto* toolbar = qobject_cast<QToolBar*>(GetSafeHwnd());
    return toolbar ? toolbar->actions().value(nIndex) : nullptr;
}

UINT CToolBar::GetItemID(int nIndex) const {
    return CommandIdOf(GetItemAction(nIndex));
}

// ApplyTips reads m_dwStyle, so the base class has to take the new style first.
void CToolBar::SetBarStyle(DWORD dwStyle) {
    CControlBar::SetBarStyle(dwStyle);
    ApplyTips();
}

void CToolBar::ApplyTips() {
    auto* toolbar = qobject_cast<QToolBar*>(GetSafeHwnd());
    if (!toolbar)
        return;
    auto* blocker = toolbar->findChild<TooltipBlocker*>(kTooltipBlocker);
    if (!blocker) {
        blocker = new TooltipBlocker(toolbar);
        blocker->setObjectName(kTooltipBlocker);
    }
    for (QAction* action : toolbar->actions()) {
        const char* strings = AfxLoadString(CommandIdOf(action));
        // Without CBRS_FLYBY the status tip is emptied, which also undoes the one set while
        // loading.
        action->setStatusTip((m_dwStyle & CBRS_FLYBY)
                                 ? QString::fromUtf8(AfxExtractSubString(strings, 0).GetString())
                                 : QString());
        if (QWidget* button = toolbar->widgetForAction(action)) {
            // Removed first, so that switching CBRS_TOOLTIPS on takes away a filter from an
            // earlier call.
            button->removeEventFilter(blocker);
            if (!(m_dwStyle & CBRS_TOOLTIPS))
                button->installEventFilter(blocker);
        }
    }
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // When the caller does not ask for disabling, the buttons keep their last state.
    if (!pTarget || !bDisableIfNoHndler)
        return;
    for (int index = 0; index < GetCount(); ++index) {
        QAction* action = GetItemAction(index);
        const UINT id = CommandIdOf(action);
        if (id == 0)
            continue;
        // A fresh state for each button, so nothing carries over from the one before.
        CCmdUI state(id);
        CCmdTarget::UpdateCommandState(*pTarget, state);
        action->setEnabled(state.m_bEnabled != FALSE);
        // A negative value means that no check state was given, and the button stays as it is. It
        // must be checkable before setChecked, which Qt otherwise ignores. setChecked does not
        // emit triggered, so no command is sent from here.
        if (state.m_nCheck >= 0) {
            action->setCheckable(true);
            action->setChecked(state.m_nCheck != 0);
        }
    }
}

// --- CStatusBar ---

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    CFrameWnd* frame = FrameOf(pParentWnd);
    QMainWindow* window = frame ? frame->GetMainWindowWidget() : nullptr;
    if (!window)
        return FALSE;
    auto* content = new QStatusBar;
    // The main window takes ownership and deletes the status bar it had before.
    window->setStatusBar(content);
    return CreateBar(pParentWnd, content, dwStyle, nID, true);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    auto* bar = qobject_cast<QStatusBar*>(GetSafeHwnd());
    if (!bar || nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    // Deleting a label also takes it out of the status bar. This waits until the arguments are
    // checked, so a refused call keeps the old panes.
    for (auto& pane : m_panes)
        delete pane.second;
    m_panes.clear();
    for (int index = 0; index < nIDCount; ++index) {
        const UINT id = lpIDArray[index];
        auto* label = new QLabel(bar);
        label->setTextFormat(Qt::PlainText);
        // The separator pane takes the spare width through its stretch of 1, while the others are
        // permanent and sit at the right. For a separator and two indicators, pane 0 fills the
        // left and panes 1 and 2 follow.
        if (id == ID_SEPARATOR) {
            const char* idle = AfxLoadString(AFX_IDS_IDLEMESSAGE);
            label->setText(QString::fromUtf8(idle ? idle : "Ready"));
            bar->addWidget(label, 1);
        } else {
            const char* text = AfxLoadString(id);
            label->setText(QString::fromUtf8(text ? text : ""));
            label->setAlignment(Qt::AlignCenter);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            bar->addPermanentWidget(label);
        }
        // Added for both kinds, so a pane's index equals its place in the caller's array.
        m_panes.emplace_back(id, label);
    }
    return TRUE;
}

// The label's enabled flag is the only style kept, so no bit but SBPS_DISABLED is ever reported.
UINT CStatusBar::GetPaneStyle(int nIndex) const {
    if (nIndex < 0 || size_t(nIndex) >= m_panes.size())
        return 0;
    return m_panes[size_t(nIndex)].second->isEnabled() ? 0 : SBPS_DISABLED;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    if (nIndex >= 0 && size_t(nIndex) < m_panes.size())
        m_panes[size_t(nIndex)].second->setEnabled(!(nStyle & SBPS_DISABLED));
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && size_t(nIndex) < m_panes.size() ? m_panes[size_t(nIndex)].first : 0;
}

CString CStatusBar::GetPaneText(int nIndex) const {
    if (nIndex < 0 || size_t(nIndex) >= m_panes.size())
        return {};
    return CString(m_panes[size_t(nIndex)].second->text().toStdString());
}

// Null text empties the pane; only a bad index fails.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText) {
    if (nIndex < 0 || size_t(nIndex) >= m_panes.size())
        return FALSE;
    m_panes[size_t(nIndex)].second->setText(QString::fromUtf8(lpszNewText ? lpszNewText : ""));
    return TRUE;
}

// --- CMenuBar ---

BOOL CMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    CFrameWnd* frame = FrameOf(pParentWnd);
    auto* content = new QMenuBar;
    // Keeps the menu inside the window on platforms that would move it to a system-wide bar.
    content->setNativeMenuBar(false);
    if (!frame || !CreateBar(pParentWnd, content, dwStyle, nID))
        return FALSE;
    // The frame is given the menu bar only once CreateBar has succeeded, so it never refers to one
    // that failed.
    frame->SetMenuHost(content);
    return TRUE;
}
