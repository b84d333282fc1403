// The main frame's bars: the rebar's three bands, the toolbar and its
// prompts, the status bar's panes, the menus and their images, and which
// commands are enabled.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app_fixture.h"
#include "framework/menu_tree.h"

namespace apptest {
namespace {

QStringList MenuTitles(CFrameWnd* frame) {
    QStringList titles;
    for (QAction* action : frame->GetMenuHost()->actions())
        titles << action->text();
    return titles;
}

QAction* ToolBarAction(CToolBar& toolbar, UINT id) {
    for (int index = 0; index < toolbar.GetCount(); ++index)
        if (toolbar.GetItemID(index) == id)
            return toolbar.GetItemAction(index);
    return nullptr;
}

QMenu* Popup(CFrameWnd* frame, const QString& title) {
    for (QAction* action : frame->GetMenuHost()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

TEST_F(AppTest, RebarHoldsMenuBarToolbarAndSelectionBarWithGrippers) {
    ASSERT_EQ(m_frame->m_wndReBar.GetBandCount(), 3);
    EXPECT_EQ(m_frame->m_wndReBar.GetBandBar(0), m_frame->m_pMenuBar);
    EXPECT_EQ(m_frame->m_wndReBar.GetBandBar(1), &m_frame->m_wndToolBar);
    EXPECT_EQ(m_frame->m_wndReBar.GetBandBar(2), &m_frame->m_wndDlgBar);
    QMainWindow* window = m_frame->GetMainWindowWidget();
    for (int index = 0; index < 3; ++index) {
        QToolBar* band = m_frame->m_wndReBar.GetBandBar(index)->GetBand();
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->isMovable()) << "band " << index << " has a gripper";
        EXPECT_TRUE(band->isVisible());
        EXPECT_EQ(window->toolBarArea(band), Qt::TopToolBarArea);
    }
    // The menus are shown by the menu-bar band, not by a bar of the window's own.
    EXPECT_TRUE(m_frame->m_pMenuBar->GetBand()->isAncestorOf(m_frame->GetMenuHost()));
}

// The bands wrap onto more rows when the frame is too narrow for them side
// by side; no band is ever cut short.
TEST_F(AppTest, RebarBandsWrapInsteadOfBeingCutShort) {
    QWidget* window = m_frame->GetSafeHwnd();
    for (int width : {3000, 700}) {
        SCOPED_TRACE(width);
        window->resize(width, 700);
        QApplication::processEvents();
        for (int index = 0; index < 3; ++index) {
            QToolBar* band = m_frame->m_wndReBar.GetBandBar(index)->GetBand();
            EXPECT_GE(band->width(), band->sizeHint().width()) << "band " << index;
            EXPECT_LE(band->geometry().right(), window->width());
        }
        EXPECT_EQ(m_frame->m_wndReBar.GetRowCount(), width == 3000 ? 1 : 2);
    }
}

TEST_F(AppTest, SelectionBarIsLaidOutFromTheTemplatesDialogUnits) {
    const QSize bar = m_frame->m_wndDlgBar.GetSafeHwnd()->size();
    EXPECT_EQ(bar, QSize(m_frame->m_wndDlgBar.m_cxDefault, m_frame->m_wndDlgBar.m_cyDefault));
    // 432 x 35 units; the view edit at 30,5 16 x 12 and well 7 at 381,17 50 x 14.
    const double unitX = bar.width() / 432.0, unitY = bar.height() / 35.0;
    const QRect edit = Edit(IDC_VIEW)->geometry();
    EXPECT_NEAR(edit.x(), 30 * unitX, 1.0);
    EXPECT_NEAR(edit.y(), 5 * unitY, 1.0);
    EXPECT_NEAR(edit.width(), 16 * unitX, 1.0);
    const QRect well = WellWidget(7)->geometry();
    EXPECT_NEAR(well.x(), 381 * unitX, 1.0);
    EXPECT_NEAR(well.y(), 17 * unitY, 1.0);
    EXPECT_NEAR(well.height(), 14 * unitY, 1.0);
}

TEST_F(AppTest, StatusBarShowsReadyAndTheKeyStatePanes) {
    SECStatusBar& bar = m_frame->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 4);
    const std::vector<std::pair<UINT, CString>> panes = {{ID_SEPARATOR, "Ready"},
                                                         {ID_INDICATOR_CAPS, "CAP"},
                                                         {ID_INDICATOR_NUM, "NUM"},
                                                         {ID_INDICATOR_SCRL, "SCRL"}};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(bar.GetItemID(index), panes[size_t(index)].first);
        EXPECT_EQ(bar.GetPaneText(index), panes[size_t(index)].second);
    }
    // Without X11 the states are unknown: the texts stay, greyed.
    for (int index = 1; index < 4; ++index)
        EXPECT_FALSE(bar.IsPaneLit(index));
    bar.ShowLockKeys({true, false, std::nullopt});
    EXPECT_TRUE(bar.IsPaneLit(1));
    EXPECT_FALSE(bar.IsPaneLit(2));
    EXPECT_FALSE(bar.IsPaneLit(3));
    EXPECT_TRUE(bar.IsPaneLit(0)) << "the message pane is never greyed";
}

TEST_F(AppTest, ToolbarButtonsHaveTooltipsAndStatusBarPrompts) {
    SECCustomToolBar& toolbar = m_frame->m_wndToolBar;
    const std::vector<UINT> order = {ID_FILE_NEW,   ID_FILE_OPEN,
                                     ID_FILE_SAVE,  0,
                                     ID_EDIT_CUT,   ID_EDIT_COPY,
                                     ID_EDIT_PASTE, 0,
                                     ID_FILE_PRINT, 0,
                                     ID_APP_ABOUT};
    ASSERT_EQ(toolbar.GetCount(), int(order.size()));
    for (int index = 0; index < toolbar.GetCount(); ++index)
        EXPECT_EQ(toolbar.GetItemID(index), order[size_t(index)]) << index;

    QAction* open = ToolBarAction(toolbar, ID_FILE_OPEN);
    EXPECT_EQ(open->toolTip(), "Open");
    QStatusBar* status = m_frame->GetMainWindowWidget()->statusBar();
    open->showStatusText(toolbar.GetSafeHwnd()); // what pointing at the button does
    EXPECT_EQ(status->currentMessage(), "Open an existing document");
    QAction* about = ToolBarAction(toolbar, ID_APP_ABOUT);
    EXPECT_EQ(about->toolTip(), "About");
    about->showStatusText(toolbar.GetSafeHwnd());
    EXPECT_EQ(status->currentMessage(),
              "Display program information, version number and copyright");
}

TEST_F(AppTest, MenuItemsShowTheirPromptInTheStatusBar) {
    ASSERT_NE(Open(Pack(Sprite{}, "prompts.tyx")), nullptr);
    QStatusBar* status = m_frame->GetMainWindowWidget()->statusBar();
    const std::vector<std::pair<UINT, QString>> prompts = {
        {ID_FILE_PRINT_PREVIEW, "Display full pages"},
        {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles"},
        {ID_EDIT_UNDO, "Undo the last action"},
    };
    for (const auto& [id, prompt] : prompts) {
        QAction* item = m_frame->FindMenuAction(id);
        ASSERT_NE(item, nullptr) << id;
        item->showStatusText(m_frame->GetMenuHost());
        EXPECT_EQ(status->currentMessage(), prompt);
    }
    status->clearMessage();
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), "Ready");
}

TEST_F(AppTest, TheDocumentMenuShowsWhileADocumentWindowIsActive) {
    EXPECT_EQ(MenuTitles(m_frame), QStringList({"&File", "&View", "&Help"}));
    CTyxDoc* doc = Open(Pack(Sprite{}, "menu.tyx"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(MenuTitles(m_frame), QStringList({"&File", "&Edit", "&View", "&Window", "&Help"}));
    doc->OnCloseDocument();
    QApplication::processEvents();
    EXPECT_EQ(MenuTitles(m_frame), QStringList({"&File", "&View", "&Help"}));
}

TEST_F(AppTest, MenusShowTheToolbarImagesBesideTheirCommands) {
    ASSERT_NE(Open(Pack(Sprite{}, "images.tyx")), nullptr);
    CToolBar& toolbar = m_frame->m_wndToolBar;
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_CUT, ID_EDIT_COPY,
                    ID_EDIT_PASTE, ID_FILE_PRINT, ID_APP_ABOUT}) {
        SCOPED_TRACE(id);
        QAction* item = m_frame->FindMenuAction(id);
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(item->icon().isNull());
        EXPECT_EQ(item->icon().pixmap(16, 15).toImage(),
                  ToolBarAction(toolbar, id)->icon().pixmap(16, 15).toImage());
    }
    for (UINT id : {ID_FILE_CLOSE, ID_FILE_PRINT_PREVIEW, ID_EDIT_UNDO, ID_WINDOW_NEW})
        EXPECT_TRUE(m_frame->FindMenuAction(id)->icon().isNull()) << id;
}

// Nothing handles the Edit commands: their items and buttons are disabled,
// whatever else is enabled beside them.
TEST_F(AppTest, EditCommandsAndTheirButtonsAreDisabled) {
    ASSERT_NE(Open(Pack(Sprite{}, "edit.tyx")), nullptr);
    m_frame->UpdateCommandUI();
    QMenu* edit = Popup(m_frame, "&Edit");
    ASSERT_NE(edit, nullptr);
    Q_EMIT edit->aboutToShow();
    for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(m_frame->FindMenuAction(id)->isEnabled()) << id;
    CToolBar& toolbar = m_frame->m_wndToolBar;
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(ToolBarAction(toolbar, id)->isEnabled()) << id;
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT, ID_APP_ABOUT})
        EXPECT_TRUE(ToolBarAction(toolbar, id)->isEnabled()) << id;
}

TEST_F(AppTest, WellsStayEnabledWithOrWithoutADocument) {
    for (bool withDocument : {false, true}) {
        if (withDocument) {
            ASSERT_NE(Open(Pack(Sprite{}, "wells.tyx")), nullptr);
        }
        m_frame->UpdateCommandUI();
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(WellWidget(i)->isEnabled()) << "well " << i << " " << withDocument;
        EXPECT_TRUE(Edit(IDC_VIEW)->isEnabled());
    }
}

TEST_F(AppTest, ViewMenuShowsAndHidesTheToolbarAndTheStatusBar) {
    QWidget* toolbarBand = m_frame->m_wndToolBar.GetPlacement();
    QWidget* status = m_frame->m_wndStatusBar.GetPlacement();
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(toolbarBand->isHidden());
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(status->isHidden());
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(toolbarBand->isHidden());
    EXPECT_FALSE(status->isHidden());
}

} // namespace
} // namespace apptest
