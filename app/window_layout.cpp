// CMainFrame: the window's size, position and bars come back on the next start.
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "app/main_frame.h"
#include "framework/settings.h"

// Wide enough for the menus and every toolbar button on one row (the
// selection bar may take a row of its own), as tall as a usual document.
QSize CMainFrame::DefaultSize() const {
    const int bands = m_pMenuBar->sizeHint().width() + m_wndToolBar->sizeHint().width();
    return QSize(std::max({bands + 24, m_wndDlgBar->sizeHint().width(), 640}), 480);
}

void CMainFrame::RestoreWindowLayout() {
    for (auto [band, name] : {std::pair<QToolBar*, const char*>{m_pMenuBar, "MenuBand"},
                              {m_wndToolBar, "ToolBand"},
                              {m_wndDlgBar, "SelectionBand"}})
        band->setObjectName(name);
    m_wndStatusBar->setObjectName("StatusBar");
    resize(DefaultSize());
    const std::unique_ptr<SettingsKey> profile = OpenUserRegistryKey(settings::kProfileKeyPath);
    if (!profile)
        return;
    if (const QByteArray geometry = profile->Value(settings::kWindowGeometry).toByteArray();
        !geometry.isEmpty())
        restoreGeometry(geometry);
    if (const QByteArray bars = profile->Value(settings::kWindowBars).toByteArray();
        !bars.isEmpty())
        restoreState(bars);
    FitToScreen();
    LayoutBands();
}

// A large scale factor makes the default (or a size kept from another
// screen) wider than the screen: the window is made to fit and moved on it.
void CMainFrame::FitToScreen() {
    const QScreen* shown = screen();
    if (!shown)
        return;
    const QRect room = shown->availableGeometry();
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    const QSize fitted = size().boundedTo(room.size() - frameExtra);
    if (fitted != size())
        resize(fitted);
    QPoint at = pos();
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    if (at != pos())
        move(at);
}

void CMainFrame::SaveWindowLayout() const {
    const std::unique_ptr<SettingsKey> profile = OpenUserRegistryKey(settings::kProfileKeyPath);
    if (!profile)
        return;
    profile->SetValue(settings::kWindowGeometry, saveGeometry());
    profile->SetValue(settings::kWindowBars, saveState());
    profile->Sync(); // a profile that cannot be written only forgets the layout
}

void CMainFrame::showEvent(QShowEvent* event) {
    CMDIFrameWnd::showEvent(event);
    if (!m_fittedOnShow) {
        m_fittedOnShow = true;
        FitToScreen();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    SaveWindowLayout();
    CMDIFrameWnd::closeEvent(event);
}
