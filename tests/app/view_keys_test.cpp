// The window's zoom, playback, stepping and all-views commands from the
// main frame: keys, the View menu, the selection bar's edits and frame rate,
// the status bar's facts, the title, and the remembered window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include "app/facts_label.h"
#include "app/view_facts.h"
#include "app_fixture.h"
#include "framework/settings.h"
#include "framework/win_app.h"
#include "tests/viewer/fake_clock.h"

namespace apptest {
namespace {

class ViewKeysTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        m_clock.now = kNanosPerSecond;
    }
    // Opens a packed sprite in the active, focused main window.
    CTyxView* OpenFocused(const std::string& name) {
        if (!Open(Pack(Sprite{}, name)))
            return nullptr;
        m_frame->activateWindow();
        if (!QTest::qWaitForWindowActive(m_frame))
            return nullptr;
        return ActiveView();
    }
    // A key as the user presses it in the active window.
    void Press(QKeySequence key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_frame;
        QTest::keySequence(target, key);
        QApplication::processEvents();
    }
    FakeClock m_clock;
};

TEST_F(ViewKeysTest, ZoomKeysChangeTheWindowAndTheStatusBar) {
    ASSERT_NE(Open(Pack(Sprite{}, "zoom.tyx")), nullptr);
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
    CTyxView* view = ActiveView();
    view->setFocus();
    EXPECT_EQ(m_frame->GetZoomText(), "100 %");
    // Ctrl with = and Ctrl with + both zoom in, so the plus key works with or without Shift: 100,
    // 200, then 300 %.
    Press(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    EXPECT_EQ(m_frame->GetZoomText(), "200 %");
    Press(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    EXPECT_EQ(m_frame->GetZoomText(), "300 %");
    Press(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    EXPECT_EQ(m_frame->GetZoomText(), "200 %");
    Press(QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_TRUE(view->Options().fit);
    // The fitted zoom depends on the size of the window, so it is compared with what the view
    // reports and not with a fixed number.
    EXPECT_EQ(m_frame->GetZoomText(), ZoomText(view->ShownZoom()));
    Press(QKeySequence(Qt::CTRL | Qt::Key_1));
    EXPECT_EQ(m_frame->GetZoomText(), "100 %");
    EXPECT_EQ(OnScreen(view), Expected(view)); // the plain picture again
}

TEST_F(ViewKeysTest, SpacePlaysTheCycleEditFollowsAndTypingStops) {
    CTyxDoc* doc = Open(Pack(Sprite{}, "play.tyx"));
    ASSERT_NE(doc, nullptr);
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
    CTyxView* view = ActiveView();
    view->SetPlaybackClock(&m_clock);
    view->setFocus();
    m_frame->m_wndDlgBar->Item<QSpinBox>(IDC_FPS)->setValue(20); // 50 ms a frame
    Press(QKeySequence(Qt::Key_Space));
    ASSERT_TRUE(view->Options().playing);
    EXPECT_EQ(view->Options().fps, 20);
    for (const char* expected : {"1", "2", "3", "0"}) {
        m_clock.now += 50'000'000;
        view->AdvancePlayback();
        EXPECT_EQ(Text(IDC_CYCLE), expected);
        EXPECT_EQ(QString::number(doc->m_nCurCycle), expected);
    }
    EXPECT_EQ(OnScreen(view), Expected(view));
    Type(IDC_CYCLE, "2");
    EXPECT_FALSE(view->Options().playing);
    m_clock.now += 500'000'000;
    view->AdvancePlayback();
    EXPECT_EQ(doc->m_nCurCycle, 2);
}

// ] and [ step through the usual animation rates, also from a rate typed
// between them, and stop at the ends.
TEST_F(ViewKeysTest, BracketsStepTheFrameRateThroughTheUsualRates) {
    CTyxView* view = OpenFocused("rates.tyx");
    ASSERT_NE(view, nullptr);
    view->setFocus();
    auto* fps = m_frame->m_wndDlgBar->Item<QSpinBox>(IDC_FPS);
    fps->setValue(1);
    std::vector<int> seen;
    for (int i = 0; i < 16; ++i) {
        Press(QKeySequence(Qt::Key_BracketRight));
        seen.push_back(view->Options().fps);
    }
    EXPECT_EQ(seen, std::vector<int>({2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 24, 30, 40, 50, 60, 60}));
    EXPECT_EQ(fps->value(), 60);
    fps->setValue(7);
    view->setFocus();
    Press(QKeySequence(Qt::Key_BracketLeft));
    EXPECT_EQ(view->Options().fps, 6);
    fps->setValue(7);
    view->setFocus();
    Press(QKeySequence(Qt::Key_BracketRight));
    EXPECT_EQ(view->Options().fps, 8);
    fps->setValue(2);
    view->setFocus();
    Press(QKeySequence(Qt::Key_BracketLeft));
    Press(QKeySequence(Qt::Key_BracketLeft));
    EXPECT_EQ(view->Options().fps, 1);
    EXPECT_EQ(m_frame->FindCommand(ID_VIEW_FASTER)->text(), "Fast&er");
}

// Clicking into the Cycle edit while playing stops playback at once, so the
// next frame cannot rewrite the edit under the caret: "2" stays "2".
TEST_F(ViewKeysTest, TheCycleEditStopsPlaybackWhenItTakesFocus) {
    CTyxView* view = OpenFocused("typing.tyx");
    ASSERT_NE(view, nullptr);
    CTyxDoc* doc = view->GetDocument();
    view->SetPlaybackClock(&m_clock);
    view->setFocus();
    Press(QKeySequence(Qt::Key_Space));
    ASSERT_TRUE(view->Options().playing);
    QLineEdit* cycle = Edit(IDC_CYCLE);
    QTest::mouseClick(cycle, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), cycle);
    EXPECT_FALSE(view->Options().playing);
    m_clock.now += kNanosPerSecond;
    view->AdvancePlayback();
    cycle->selectAll();
    QTest::keyClicks(cycle, "2");
    m_clock.now += kNanosPerSecond;
    view->AdvancePlayback();
    EXPECT_EQ(cycle->text(), "2");
    EXPECT_EQ(doc->m_nCurCycle, 2);
}

// Enter and Esc in the View and Cycle edits and the frame rate box give the
// keys back to the sprite window: Space plays, the arrows step.
TEST_F(ViewKeysTest, EnterAndEscGiveTheKeysBackToTheSpriteWindow) {
    CTyxView* view = OpenFocused("focus.tyx");
    ASSERT_NE(view, nullptr);
    view->SetPlaybackClock(&m_clock);
    for (UINT id : {IDC_VIEW, IDC_CYCLE, IDC_FPS})
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            QWidget* control = m_frame->m_wndDlgBar->GetDlgItem(id);
            control->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget() == view, false) << id;
            QTest::keyClick(QApplication::focusWidget(), key);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), view) << id << " " << key;
        }
    Press(QKeySequence(Qt::Key_Space));
    EXPECT_TRUE(view->Options().playing);
    view->StopPlaying();
}

// With no window left the selection bar shows nothing stale: empty and
// disabled, as at start, and filled again by the next window.
TEST_F(ViewKeysTest, TheSelectionBarEmptiesWhenTheLastWindowCloses) {
    auto barIsIdle = [this] {
        for (UINT id : {IDC_VIEW, IDC_CYCLE, IDC_VIEW_MAX, IDC_CYCLE_MAX, IDC_FPS})
            EXPECT_FALSE(m_frame->m_wndDlgBar->GetDlgItem(id)->isEnabled()) << id;
        EXPECT_EQ(Text(IDC_VIEW), "");
        EXPECT_EQ(Text(IDC_CYCLE), "");
        for (UINT id : {IDC_VIEW_MAX, IDC_CYCLE_MAX})
            EXPECT_EQ(m_frame->m_wndDlgBar->Item<QLabel>(id)->text(), "") << id;
    };
    barIsIdle();
    ASSERT_NE(Open(Pack(Sprite{}, "bar.tyx")), nullptr);
    EXPECT_TRUE(Edit(IDC_CYCLE)->isEnabled());
    EXPECT_EQ(m_frame->m_wndDlgBar->Item<QLabel>(IDC_CYCLE_MAX)->text(), "max 3");
    m_app->CloseAllDocuments(false);
    QApplication::processEvents();
    barIsIdle();
    ASSERT_NE(Open(Pack(Sprite{}, "again.tyx")), nullptr);
    EXPECT_EQ(Text(IDC_VIEW), "0");
}

TEST_F(ViewKeysTest, StepsGoThroughTheEditsAsTypingDoes) {
    CTyxDoc* doc = Open(Pack(Sprite{}, "steps.tyx"));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    // Both steps go back from 0 and wrap to the last index: cycle 3 of four, view 7 of eight.
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(Text(IDC_CYCLE), "3");
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(Text(IDC_VIEW), "7");
    EXPECT_EQ(doc->m_nCurView, 7);
    EXPECT_EQ(OnScreen(view), Expected(view));
    // The wheel over an edit steps it.
    QLineEdit* cycle = Edit(IDC_CYCLE);
    // An angle of 120 is one notch of an ordinary wheel, turned away from the user, and so one
    // step up.
    QWheelEvent up(QPointF(2, 2), QPointF(cycle->mapToGlobal(QPoint(2, 2))), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cycle, &up);
    EXPECT_EQ(Text(IDC_CYCLE), "0"); // 3 + 1 wraps
    EXPECT_TRUE(m_frame->GetFactsText().contains("view 7, cycle 0"));
}

TEST_F(ViewKeysTest, FactsPaneAndTitleDescribeTheActiveWindow) {
    ASSERT_NE(Open(Pack(Sprite{}, "facts.tyx")), nullptr);
    EXPECT_TRUE(m_frame->GetFactsText().startsWith(
        "8 views, 4 cycles, 12 x 24, Outdoors, offset 0, 0, tile 0 x 0 mid 0, 0"))
        << m_frame->GetFactsText().toStdString();
    // A second window on the same document, which is why the title gains ":2".
    m_frame->OnCommand(ID_WINDOW_NEW);
    QApplication::processEvents();
    EXPECT_EQ(m_frame->windowTitle(), "tyx - facts.tyx:2");
    m_frame->OnCommand(ID_VIEW_ALL_VIEWS);
    EXPECT_TRUE(ActiveView()->Options().allViews);
    EXPECT_EQ(m_frame->CommandState(ID_VIEW_ALL_VIEWS).m_bChecked, true);
}

// A narrow status bar cuts the sprite's facts from their end; the current
// view and cycle stay whole.
TEST_F(ViewKeysTest, NarrowFactsGiveWayButKeepTheViewAndCycle) {
    CFactsLabel label(nullptr);
    const QString facts =
        "8 views, 4 cycles, 12 x 24, Outdoors, offset 0, 0, tile 0 x 0 mid 0, 0 | view 3, cycle 2";
    label.SetFacts(facts);
    EXPECT_EQ(label.text(), facts);
    const int full = label.fontMetrics().horizontalAdvance(facts);
    EXPECT_EQ(label.ShownText(full), facts);
    const int kept = label.fontMetrics().horizontalAdvance(" | view 3, cycle 2");
    for (int width : {full - 40, full / 2, kept + 10}) {
        const QString shown = label.ShownText(width);
        EXPECT_TRUE(shown.endsWith(" | view 3, cycle 2")) << shown.toStdString();
        EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), width) << shown.toStdString();
    }
    EXPECT_TRUE(label.ShownText(full / 2).startsWith("8 views"));
    EXPECT_LT(label.minimumSizeHint().width(), full / 2);
}

TEST_F(ViewKeysTest, TheWindowComesBackAsItWasLeftAndStartsShowingEveryButton) {
    // Started as the program starts, looked at before anything resizes it.
    auto startAsIs = [this] {
        Stop();
        m_app = std::make_unique<CTyxApp>();
        m_app->SetCommandLine({"tyx"});
        m_app->InitApplication();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd.data());
        ASSERT_NE(m_frame, nullptr);
        QApplication::processEvents();
    };
    std::unique_ptr<SettingsKey> profile = OpenUserRegistryKey("Software\\kavri\\TYX\\1.0\\tyx");
    ASSERT_NE(profile, nullptr);
    profile->Remove("Window");
    profile->Sync();
    startAsIs();
    for (QAction* action : m_frame->m_wndToolBar->actions()) {
        if (!action->isSeparator()) {
            QWidget* button = m_frame->m_wndToolBar->widgetForAction(action);
            EXPECT_TRUE(button->isVisible() &&
                        m_frame->m_wndToolBar->rect().contains(button->geometry()))
                << action->toolTip().toStdString();
        }
    }
    const QRect room = m_frame->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(m_frame->frameGeometry())) << "the first window fits its screen";
    m_frame->resize(room.width() - 100, room.height() - 100);
    m_frame->m_wndToolBar->hide();
    QApplication::processEvents();
    const QSize left = m_frame->size();
    m_frame->close(); // as the user closes it
    QApplication::processEvents();
    startAsIs();
    EXPECT_EQ(m_frame->size(), left);
    EXPECT_TRUE(m_frame->m_wndToolBar->isHidden());
    profile->Remove("Window"); // later tests start from the default
    profile->Sync();
}

} // namespace
} // namespace apptest
