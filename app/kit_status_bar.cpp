/*
 * Keeps the lock key panes in step with the keyboard. Create installs one application-wide event
 * filter; key events, program activation, new indicators and the framework's update pass all end
 * in ShowLockKeys, which turns a fresh QueryLockKeys result into pane styles. IsPaneLit reads the
 * same style back, so no lock state is stored here.
 */
#include "app/kit_status_bar.h"

#include <QApplication>
#include <QEvent>

namespace {

// Looks at the keys again whenever one is pressed or released, or the
// program becomes active (the state may have changed elsewhere). A key
// reaches its window first, then each widget up from the focus: it is
// looked at once, at the window.
class KeyWatcher : public QObject {
public:
    explicit KeyWatcher(SECStatusBar* bar) : m_bar(bar) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool key =
            (type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWindowType();
        if (key || type == QEvent::ApplicationActivate)
            m_bar->ShowLockKeys(QueryLockKeys());
        return false;
    }

private:
    SECStatusBar* m_bar;
};

std::optional<bool> StateOf(const LockKeyState& state, UINT id) {
    switch (id) {
    case ID_INDICATOR_CAPS:
        return state.caps;
    case ID_INDICATOR_NUM:
        return state.num;
    case ID_INDICATOR_SCRL:
        return state.scroll;
    default:
        return false;
    }
}

bool IsLockKeyPane(UINT id) {
    return id == ID_INDICATOR_CAPS || id == ID_INDICATOR_NUM || id == ID_INDICATOR_SCRL;
}

} // namespace

SECStatusBar::SECStatusBar() = default;

SECStatusBar::~SECStatusBar() {
    // The application object may be gone before the bar; then there is no filter list left to
    // leave.
    if (m_keyWatcher && qApp)
        qApp->removeEventFilter(m_keyWatcher.get());
}

BOOL SECStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!CStatusBar::Create(pParentWnd, dwStyle, nID))
        return FALSE;
    WatchKeys();
    return TRUE;
}

void SECStatusBar::WatchKeys() {
    // One filter is enough: a second call, or a call before the application exists, does nothing.
    if (m_keyWatcher || !qApp)
        return;
    m_keyWatcher = std::make_unique<KeyWatcher>(this);
    qApp->installEventFilter(m_keyWatcher.get());
}

BOOL SECStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    if (!CStatusBar::SetIndicators(lpIDArray, nIDCount))
        return FALSE;
    ShowLockKeys(QueryLockKeys());
    return TRUE;
}

void SECStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    // The base class goes first so that the lock states have the last word on the key panes.
    CStatusBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    ShowLockKeys(QueryLockKeys());
}

void SECStatusBar::ShowLockKeys(const LockKeyState& state) {
    for (int index = 0; index < GetCount(); ++index) {
        const UINT id = GetItemID(index);
        // An unknown state counts as off, so both give SBPS_DISABLED; style 0 lights the pane.
        if (IsLockKeyPane(id))
            SetPaneStyle(index, StateOf(state, id).value_or(false) ? 0 : SBPS_DISABLED);
    }
}

BOOL SECStatusBar::IsPaneLit(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() && !(GetPaneStyle(nIndex) & SBPS_DISABLED);
}
