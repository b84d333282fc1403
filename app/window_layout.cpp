// CMainFrame: the window's size, position and bars come back on the next start.
#include <QStatusBar>
#include <QToolBar>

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
    LayoutBands();
}

void CMainFrame::SaveWindowLayout() const {
    const std::unique_ptr<SettingsKey> profile = OpenUserRegistryKey(settings::kProfileKeyPath);
    if (!profile)
        return;
    profile->SetValue(settings::kWindowGeometry, saveGeometry());
    profile->SetValue(settings::kWindowBars, saveState());
    profile->Sync(); // a profile that cannot be written only forgets the layout
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    SaveWindowLayout();
    CMDIFrameWnd::closeEvent(event);
}
