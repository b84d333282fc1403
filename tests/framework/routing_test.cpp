// Command routing (active document frame: view, document, frame, application;
// then the main frame, then the application) and command enabling.
#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>
#include <QToolBar>

#include "test_app.h"

namespace testapp {
namespace {

class RoutingTest : public FrameworkTest {
protected:
    // Sends the command as a menu would and gives who took it.
    std::string Route(UINT id) {
        Log().clear();
        m_frame->OnCommand(MAKEWPARAM(WORD(id), 0), 0);
        return Log().empty() ? "" : Log().front().substr(0, Log().front().find(':'));
    }
    bool MenuEnabled(UINT id) {
        QAction* action = m_frame->FindMenuAction(id);
        EXPECT_NE(action, nullptr);
        if (!action)
            return false;
        for (QObject* menu : action->associatedObjects())
            if (auto* popup = qobject_cast<QMenu*>(menu))
                emit popup->aboutToShow();
        return action->isEnabled();
    }
    bool ToolEnabled(UINT id) {
        for (int index = 0; index < m_frame->m_wndToolBar.GetCount(); ++index)
            if (m_frame->m_wndToolBar.GetItemID(index) == id)
                return m_frame->m_wndToolBar.GetItemAction(index)->isEnabled();
        ADD_FAILURE() << "no toolbar button " << id;
        return false;
    }
    bool BarButtonEnabled(UINT id) {
        return m_frame->m_wndDlgBar.GetDlgItem(id)->IsWindowEnabled();
    }
};

struct RouteCase {
    UINT id;
    const char* withDocument;    // first handler while a document window is active
    const char* withoutDocument; // and while none is
};

TEST_F(RoutingTest, FirstHandlerOnTheRouteTakesTheCommand) {
    const RouteCase cases[] = {
        {kCmdAll, "view", "main"}, {kCmdDoc, "doc", "main"},   {kCmdChild, "child", "main"},
        {kCmdApp, "app", "main"},  {kCmdMain, "main", "main"}, {kCmdDocOnly, "doc", ""},
        {kCmdNone, "", ""},
    };
    for (const RouteCase& c : cases)
        EXPECT_EQ(Route(c.id), c.withoutDocument) << c.id;
    ASSERT_NE(Open("data"), nullptr);
    for (const RouteCase& c : cases)
        EXPECT_EQ(Route(c.id), c.withDocument) << c.id;
    EXPECT_FALSE(m_frame->OnCommand(MAKEWPARAM(WORD(kCmdNone), 0), 0));
}

TEST_F(RoutingTest, CommandWithoutHandlerIsDisabledEverywhere) {
    EXPECT_FALSE(MenuEnabled(kCmdNone));
    EXPECT_FALSE(ToolEnabled(kCmdNone));
    EXPECT_FALSE(BarButtonEnabled(kCmdNone));
    EXPECT_TRUE(MenuEnabled(kCmdMain));
    EXPECT_TRUE(ToolEnabled(kCmdMain));
    EXPECT_TRUE(BarButtonEnabled(kCmdMain));
    // Edits and labels of a bar are never touched.
    EXPECT_TRUE(m_frame->m_wndDlgBar.GetDlgItem(kBarEdit)->IsWindowEnabled());
}

TEST_F(RoutingTest, EnablingFollowsTheActiveDocumentWindow) {
    m_frame->UpdateCommandUI();
    EXPECT_FALSE(ToolEnabled(kCmdDocOnly));
    EXPECT_FALSE(BarButtonEnabled(kCmdDocOnly));

    CDocument* doc = Open("data");
    ASSERT_NE(doc, nullptr);
    // No explicit refresh: activating the new window refreshed the bars.
    EXPECT_TRUE(ToolEnabled(kCmdDocOnly));
    EXPECT_TRUE(BarButtonEnabled(kCmdDocOnly));
    EXPECT_TRUE(MenuEnabled(kCmdDocOnly));
    EXPECT_TRUE(MenuEnabled(ID_FILE_CLOSE));
    // The framework never writes document files: Save and Save As have no handler.
    EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE_AS));

    m_frame->OnCommand(MAKEWPARAM(WORD(ID_FILE_CLOSE), 0), 0);
    EXPECT_EQ(TestDoc::s_live, 0);
    EXPECT_FALSE(ToolEnabled(kCmdDocOnly));
    EXPECT_FALSE(BarButtonEnabled(kCmdDocOnly));
}

TEST_F(RoutingTest, MenuFollowsTheActiveDocumentWindow) {
    QMenuBar* host = m_frame->GetMenuHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host, m_frame->m_wndMenuBar.GetSafeHwnd()); // shown in the menu-bar band
    EXPECT_EQ(host->actions().size(), 3);
    ASSERT_NE(Open("data"), nullptr);
    EXPECT_EQ(host->actions().size(), 4);
    EXPECT_EQ(host->actions().back()->text(), "&Window");
    m_frame->OnCommand(MAKEWPARAM(WORD(ID_FILE_CLOSE), 0), 0);
    EXPECT_EQ(host->actions().size(), 3);
}

TEST_F(RoutingTest, UpdateHandlerDecidesStateAndBarCommandsToggleBars) {
    EXPECT_TRUE(MenuEnabled(kCmdChecked));
    EXPECT_TRUE(m_frame->FindMenuAction(kCmdChecked)->isChecked());

    QWidget* band = m_frame->m_wndToolBar.GetPlacement();
    EXPECT_TRUE(MenuEnabled(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(m_frame->FindMenuAction(ID_VIEW_TOOLBAR)->isChecked());
    Route(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(band->isHidden());
    MenuEnabled(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(m_frame->FindMenuAction(ID_VIEW_TOOLBAR)->isChecked());
    Route(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(band->isHidden());
    Route(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(m_frame->m_wndStatusBar.GetPlacement()->isHidden());
}

TEST_F(RoutingTest, ToolbarAndBarButtonsSendTheirCommandsToTheRoute) {
    ASSERT_NE(Open("data"), nullptr);
    Log().clear();
    m_frame->m_wndToolBar.GetItemAction(0)->trigger();
    static_cast<QAbstractButton*>(m_frame->m_wndDlgBar.GetDlgItem(kCmdDocOnly)->GetSafeHwnd())
        ->click();
    EXPECT_EQ(Log(), (std::vector<std::string>{"doc:40008", "doc:40008"}));
}

TEST_F(RoutingTest, AcceleratorsRunOnlyEnabledCommands) {
    auto shortcuts = m_frame->GetSafeHwnd()->findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 2);
    Log().clear();
    for (QShortcut* shortcut : shortcuts)
        emit shortcut->activated();
    EXPECT_EQ(Log(), std::vector<std::string>{"main:40005"});
    EXPECT_EQ(shortcuts[0]->key(), QKeySequence(Qt::CTRL | Qt::Key_M));
}

TEST_F(RoutingTest, EditChangesReachTheFrameWhetherTypedOrSet) {
    CWnd* edit = m_frame->m_wndDlgBar.GetDlgItem(kBarEdit);
    Log().clear();
    edit->SetWindowText("7");
    edit->SetWindowText("7"); // the same text again still notifies
    QTest::keyClicks(edit->GetSafeHwnd(), "2");
    EXPECT_EQ(Log(), (std::vector<std::string>{"change:7", "change:7", "change:72"}));
}

TEST_F(RoutingTest, MessagesReachTheWindowsOwnMap) {
    EXPECT_EQ(m_frame->SendMessage(WM_TEST_PING, 2, 3), 5);
    EXPECT_EQ(m_frame->SendMessage(WM_TEST_PING + 1, 2, 3), 0);
    // WM_COMMAND goes through the route.
    Log().clear();
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(kCmdMain), 0));
    EXPECT_EQ(Log(), std::vector<std::string>{"main:40005"});
}

TEST_F(RoutingTest, RebarHoldsMovableBandsInOrder) {
    CReBar& rebar = m_frame->m_wndReBar;
    ASSERT_EQ(rebar.GetBandCount(), 3);
    EXPECT_EQ(rebar.GetBandBar(0), &m_frame->m_wndMenuBar);
    EXPECT_EQ(rebar.GetBandBar(1), &m_frame->m_wndToolBar);
    EXPECT_EQ(rebar.GetBandBar(2), &m_frame->m_wndDlgBar);
    QApplication::processEvents();
    int previousX = -1;
    for (int index = 0; index < 3; ++index) {
        QToolBar* band = rebar.GetBandBar(index)->GetBand();
        EXPECT_TRUE(band->isMovable()); // a gripper
        EXPECT_EQ(m_frame->GetMainWindowWidget()->toolBarArea(band), Qt::TopToolBarArea);
        EXPECT_GT(band->x(), previousX);
        previousX = band->x();
    }
    EXPECT_EQ(m_frame->m_wndDlgBar.GetSafeHwnd()->size(),
              QSize(m_frame->m_wndDlgBar.m_cxDefault, m_frame->m_wndDlgBar.m_cyDefault));
}

TEST_F(RoutingTest, StatusBarShowsIdleTextAndIndicators) {
    CStatusBar& bar = m_frame->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    EXPECT_EQ(bar.GetPaneText(1), "CAP");
    EXPECT_EQ(bar.GetPaneText(2), "NUM");
    // A disabled pane keeps its text, greyed.
    EXPECT_EQ(bar.GetPaneStyle(1), 0u);
    bar.SetPaneStyle(1, SBPS_DISABLED);
    EXPECT_EQ(bar.GetPaneStyle(1), SBPS_DISABLED);
    EXPECT_EQ(bar.GetPaneText(1), "CAP");
    EXPECT_EQ(bar.GetPaneStyle(2), 0u);
    bar.SetPaneStyle(1, 0);
    EXPECT_EQ(bar.GetPaneStyle(1), 0u);
    EXPECT_EQ(m_frame->m_wndToolBar.GetItemAction(0)->statusTip(), "Runs the document command");
}

} // namespace
} // namespace testapp
