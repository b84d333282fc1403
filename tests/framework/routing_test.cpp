// The command route (active document window: view, document, window,
// application; then the main frame, then the application) and enabling by
// it: menus about to show, after every command, on activation changes.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "test_app.h"

namespace testapp {
namespace {

class RoutingTest : public FrameworkTest {
protected:
    // Runs the command as a menu does and gives who took it.
    std::string Route(UINT id) {
        Log().clear();
        m_frame->FindCommand(id)->trigger();
        return Log().empty() ? "" : Log().front().substr(0, Log().front().find(':'));
    }
    bool MenuEnabled(UINT id) {
        emit m_frame->m_pMenu->aboutToShow();
        return m_frame->FindCommand(id)->isEnabled();
    }
};

TEST_F(RoutingTest, FirstHandlerOnTheRouteTakesTheCommand) {
    struct Case {
        UINT id;
        const char* withDocument;    // first handler while a document window is active
        const char* withoutDocument; // and while none is
    };
    const Case cases[] = {
        {kCmdAll, "view", "main"}, {kCmdDoc, "doc", "main"},   {kCmdChild, "child", "main"},
        {kCmdApp, "app", "main"},  {kCmdMain, "main", "main"}, {kCmdDocOnly, "doc", ""},
        {kCmdNone, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Route(c.id), c.withoutDocument) << c.id;
    ASSERT_NE(Open("data"), nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(Route(c.id), c.withDocument) << c.id;
}

// A target that does not take a command passes it on: the frame's own
// commands work whatever window is active.
TEST_F(RoutingTest, CommandsNotTakenGoOnAlongTheRoute) {
    std::vector<CommandTarget*> route;
    CommandTarget nobody;
    route = {&nobody, m_frame, m_app.get()};
    CommandStatus state;
    EXPECT_EQ(RouteCommand(route, kCmdMain, &state), m_frame);
    EXPECT_TRUE(state.m_bEnabled);
    EXPECT_EQ(RouteCommand(route, kCmdNone, &state), nullptr);
    EXPECT_FALSE(state.m_bEnabled);
}

TEST_F(RoutingTest, EnablingFollowsTheActiveDocumentWindow) {
    EXPECT_FALSE(m_frame->FindCommand(kCmdDocOnly)->isEnabled());
    EXPECT_FALSE(m_frame->m_pBarButton->isEnabled());
    EXPECT_FALSE(MenuEnabled(kCmdNone));
    EXPECT_TRUE(MenuEnabled(kCmdMain));
    EXPECT_TRUE(MenuEnabled(kCmdChecked));
    EXPECT_TRUE(m_frame->FindCommand(kCmdChecked)->isChecked());

    ASSERT_NE(Open("data"), nullptr);
    // No explicit refresh: activating the new window refreshed actions and buttons.
    EXPECT_TRUE(m_frame->FindCommand(kCmdDocOnly)->isEnabled());
    EXPECT_TRUE(m_frame->m_pBarButton->isEnabled());
    EXPECT_TRUE(MenuEnabled(ID_FILE_CLOSE));
    EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE)); // nothing writes a document
    EXPECT_FALSE(MenuEnabled(kCmdNone));

    Route(ID_FILE_CLOSE); // refreshed after the command
    EXPECT_EQ(TestDoc::s_live, 0);
    EXPECT_FALSE(m_frame->FindCommand(kCmdDocOnly)->isEnabled());
    EXPECT_FALSE(m_frame->m_pBarButton->isEnabled());
}

TEST_F(RoutingTest, BarButtonsAndKeysReachTheRoute) {
    ASSERT_NE(Open("data"), nullptr);
    m_frame->FindCommand(kCmdMain)->setShortcut(QKeySequence("Ctrl+M"));
    m_frame->FindCommand(kCmdNone)->setShortcut(QKeySequence("Ctrl+K"));
    m_frame->activateWindow();
    Log().clear();
    QTest::keyClick(m_frame, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(m_frame, Qt::Key_K, Qt::ControlModifier); // disabled: nothing
    EXPECT_EQ(Log(), std::vector<std::string>({"main:40005"}));
}

} // namespace
} // namespace testapp
