// The main frame's bands, toolbar and prompts, the status bar's panes, the
// menus and their images, which commands are enabled, the View and Window
// menus.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "app_fixture.h"
#include "framework/dialog.h"

namespace apptest {
namespace {

// Gives the titles in menu bar order with their ampersands kept, so an expected list has to spell
// "&File", not "File".
QStringList MenuTitles(CMainFrame* frame) {
    QStringList titles;
    for (QAction* action : frame->GetMenuBar()->actions())
        titles << action->text();
    return titles;
}

// Matches the whole title, ampersand included, and gives null when the menu bar has no such title
// at the moment, as with "&Edit" while no document is open.
QMenu* Popup(CMainFrame* frame, const QString& title) {
    for (QAction* action : frame->GetMenuBar()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

// Opens the menu as a user does and gives its item of command `id`.
QAction* ShownItem(CMainFrame* frame, const QString& title, UINT id) {
    QMenu* menu = Popup(frame, title);
    if (!menu)
        return nullptr;
    // The signal is sent by hand because no popup is put on the screen; what the frame hooks to
    // the opening of a menu has then run before the item is looked at.
    emit menu->aboutToShow();
    QAction* command = frame->FindCommand(id);
    // A command that exists but is not in this menu gives null, so callers also learn that the
    // item sits under the title they named.
    return menu->actions().contains(command) ? command : nullptr;
}

TEST_F(AppTest, BandsHoldMenuBarToolbarAndSelectionBarWithGrippers) {
    // The order of this array is the order in which the bands must appear.
    QToolBar* bands[] = {m_frame->m_pMenuBar, m_frame->m_wndToolBar, m_frame->m_wndDlgBar};
    for (QToolBar* band : bands) {
        EXPECT_TRUE(band->isMovable()) << "a gripper";
        EXPECT_TRUE(band->isVisible());
        EXPECT_EQ(m_frame->toolBarArea(band), Qt::TopToolBarArea);
    }
    // Folds a position into one number that sorts by row first and then by column, as long as x
    // stays below 10000. A band at x 300, y 0 gives 300, and one at x 0, y 30 gives 300000, so the
    // band on the lower row counts as later.
    EXPECT_LT(bands[0]->x() + bands[0]->y() * 10000, bands[1]->x() + bands[1]->y() * 10000);
    EXPECT_LT(bands[1]->x() + bands[1]->y() * 10000, bands[2]->x() + bands[2]->y() * 10000);
    EXPECT_TRUE(m_frame->m_pMenuBar->isAncestorOf(m_frame->GetMenuBar()));
}

// The bands wrap onto more rows when the frame is too narrow for them side
// by side; no band is ever cut short.
TEST_F(AppTest, BandsWrapInsteadOfBeingCutShort) {
    // At 3000 pixels the three bands share one row; at 700 they need two.
    for (int width : {3000, 700}) {
        SCOPED_TRACE(width);
        m_frame->resize(width, 700);
        // The resize reaches the bands' layout through events, so these have to run before any
        // geometry is read.
        QApplication::processEvents();
        for (QToolBar* band : {m_frame->m_pMenuBar, m_frame->m_wndToolBar,
                               static_cast<QToolBar*>(m_frame->m_wndDlgBar)}) {
            // The first check catches a band squeezed below the width it asks for, the second a
            // band that runs past the frame's right edge.
            EXPECT_GE(band->width(), band->sizeHint().width());
            EXPECT_LE(band->geometry().right(), m_frame->width());
        }
        EXPECT_EQ(m_frame->GetBandRows(), width == 3000 ? 1 : 2);
    }
}

TEST_F(AppTest, SelectionBarIsLaidOutFromTheTemplatesDialogUnits) {
    const QWidget* page = Edit(IDC_VIEW)->parentWidget();
    // The units come from the font the page really has, so the expected pixels follow the
    // machine's font instead of being fixed numbers.
    const DialogUnits units = DialogBaseUnits(page->font());
    EXPECT_EQ(Edit(IDC_VIEW)->geometry(), units.ToPixels(30, 5, 16, 12));
    EXPECT_EQ(WellWidget(7)->geometry(), units.ToPixels(381, 17, 50, 14));
    // The width is only a lower bound, since the page may be wider than its 432 units, while the
    // height has to match exactly.
    EXPECT_GE(page->width(), units.ToPixelsX(432));
    EXPECT_EQ(page->height(), units.ToPixelsY(35));
}

// No text of a bar or dialog is cut off at the default font, the "max"
// labels included once they show a document's counts.
TEST_F(AppTest, NoTextOfTheBarsIsCut) {
    ASSERT_NE(Open(Pack(Sprite{8, 6, 60, 20}, "labels.tyx")), nullptr);
    for (QLabel* label : m_frame->m_wndDlgBar->findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    // Collects the text of each label that is too narrow, so that a failure names all of them at
    // once.
    QString about;
    // Registered before the command is triggered, because the box is modal and the test gets no
    // turn of its own while it is up. The Escape at the end closes the box and lets the trigger
    // return.
    WhenModalShows([&about](QWidget* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->width() < label->sizeHint().width())
                about += label->text() + ";";
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    m_frame->FindCommand(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(about, "");
}

TEST_F(AppTest, StatusBarShowsReadyAndTheKeyStatePanes) {
    const QStringList panes = {"Ready", "CAP", "NUM", "SCRL"};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(m_frame->GetPaneText(index), panes[index]);
    // Without X11 the states are unknown: the texts stay, greyed.
    for (int index = 1; index < 4; ++index)
        EXPECT_FALSE(m_frame->IsPaneLit(index));
    // The three states belong to panes 1 to 3 in order: CAP is on, NUM is off and SCRL is unknown.
    // Off and unknown look the same, so only pane 1 is lit.
    m_frame->ShowLockKeys({true, false, std::nullopt});
    EXPECT_TRUE(m_frame->IsPaneLit(1));
    EXPECT_FALSE(m_frame->IsPaneLit(2));
    EXPECT_FALSE(m_frame->IsPaneLit(3));
    EXPECT_TRUE(m_frame->IsPaneLit(0)) << "the message pane is never greyed";
}

TEST_F(AppTest, ToolbarButtonsHaveTooltipsAndStatusBarPrompts) {
    // The expected buttons from left to right; a 0 stands for a separator.
    const std::vector<UINT> order = {ID_FILE_NEW,   ID_FILE_OPEN,
                                     ID_FILE_SAVE,  0,
                                     ID_EDIT_CUT,   ID_EDIT_COPY,
                                     ID_EDIT_PASTE, 0,
                                     ID_FILE_PRINT, 0,
                                     ID_APP_ABOUT};
    const QList<QAction*> items = m_frame->m_wndToolBar->actions();
    // The loops below index the actions by position, so a wrong count has to end the test here.
    ASSERT_EQ(items.size(), qsizetype(order.size()));
    // A separator has no command to compare with, so its item is compared with itself and passes;
    // the next loop checks that separators stand at exactly the 0 positions.
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(items[qsizetype(i)],
                  order[i] ? m_frame->FindCommand(order[i]) : items[qsizetype(i)])
            << i;
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(items[qsizetype(i)]->isSeparator(), order[i] == 0) << i;

    QAction* open = m_frame->FindCommand(ID_FILE_OPEN);
    EXPECT_EQ(open->toolTip(), "Open");
    open->showStatusText(m_frame->m_wndToolBar); // what pointing at the button does
    EXPECT_EQ(m_frame->m_wndStatusBar->currentMessage(), "Open an existing document");
    QAction* about = m_frame->FindCommand(ID_APP_ABOUT);
    EXPECT_EQ(about->toolTip(), "About");
    about->showStatusText(m_frame->m_wndToolBar);
    EXPECT_EQ(m_frame->m_wndStatusBar->currentMessage(),
              "Display program information, version number and copyright");
}

TEST_F(AppTest, MenuItemsCarryTheirKeysAndPrompts) {
    ASSERT_NE(Open(Pack(Sprite{}, "prompts.tyx")), nullptr);
    const std::vector<std::pair<UINT, QString>> prompts = {
        {ID_FILE_PRINT_PREVIEW, "Display full pages"},
        {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles"},
        {ID_EDIT_UNDO, "Undo the last action"},
    };
    for (const auto& [id, prompt] : prompts) {
        QAction* item = m_frame->FindCommand(id);
        ASSERT_NE(item, nullptr) << id;
        // Sends the prompt the way hovering over the item would, without opening a menu.
        item->showStatusText(m_frame->GetMenuBar());
        EXPECT_EQ(m_frame->m_wndStatusBar->currentMessage(), prompt);
    }
    // The last prompt still covers the message pane; once it is cleared, the pane falls back to
    // "Ready".
    m_frame->m_wndStatusBar->clearMessage();
    EXPECT_EQ(m_frame->GetPaneText(0), "Ready");
    // The lists are compared in order, so Ctrl+Z has to stay first, which also makes it the
    // primary shortcut.
    EXPECT_EQ(m_frame->FindCommand(ID_EDIT_UNDO)->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}));
    EXPECT_EQ(m_frame->FindCommand(ID_FILE_NEW)->text(), "&New");
    EXPECT_EQ(m_frame->FindCommand(ID_FILE_NEW)->shortcut(), QKeySequence("Ctrl+N"));
}

TEST_F(AppTest, TheDocumentMenuShowsWhileADocumentWindowIsActive) {
    EXPECT_EQ(MenuTitles(m_frame), QStringList({"&File", "&View", "&Help"}));
    CTyxDoc* doc = Open(Pack(Sprite{}, "menu.tyx"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(MenuTitles(m_frame), QStringList({"&File", "&Edit", "&View", "&Window", "&Help"}));
    doc->OnCloseDocument();
    // Lets the work queued by closing the document finish before the titles are read again.
    QApplication::processEvents();
    EXPECT_EQ(MenuTitles(m_frame), QStringList({"&File", "&View", "&Help"}));
}

TEST_F(AppTest, MenusShowTheToolbarImagesBesideTheirCommands) {
    ASSERT_NE(Open(Pack(Sprite{}, "images.tyx")), nullptr);
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_CUT, ID_EDIT_COPY,
                    ID_EDIT_PASTE, ID_FILE_PRINT, ID_APP_ABOUT})
        EXPECT_FALSE(m_frame->FindCommand(id)->icon().isNull()) << id;
    std::vector<QImage> images;
    // Icons have no comparison of their own, so they are drawn to 16 by 15 pixels and the images
    // compared. This shows that neighbouring commands did not end up with the same picture.
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_APP_ABOUT})
        images.push_back(m_frame->FindCommand(id)->icon().pixmap(16, 15).toImage());
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[1], images[2]);
    // These commands have no toolbar button, and so no image to show.
    for (UINT id : {ID_FILE_CLOSE, ID_FILE_PRINT_PREVIEW, ID_EDIT_UNDO, ID_WINDOW_NEW})
        EXPECT_TRUE(m_frame->FindCommand(id)->icon().isNull()) << id;
}

// Nothing handles the Edit commands: their items and buttons are disabled,
// whatever else is enabled beside them.
// Copy has something to copy, the frame; the other Edit commands nothing.
TEST_F(AppTest, EditCommandsButCopyAreDisabled) {
    ASSERT_NE(Open(Pack(Sprite{}, "edit.tyx")), nullptr);
    for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}) {
        QAction* item = ShownItem(m_frame, "&Edit", id);
        ASSERT_NE(item, nullptr) << id;
        // The right-hand side is true for Copy alone, so this one line expects Copy enabled and
        // Undo, Cut and Paste disabled.
        EXPECT_EQ(item->isEnabled(), id == ID_EDIT_COPY) << id;
    }
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT, ID_APP_ABOUT})
        EXPECT_TRUE(m_frame->FindCommand(id)->isEnabled()) << id;
    EXPECT_FALSE(m_frame->FindCommand(ID_FILE_SAVE)->isEnabled());
}

// Keys that are Edit commands reach the frame, not the View and Cycle
// edits, so they change neither the edit nor the document.
TEST_F(AppTest, EditKeysInTheSelectionBarChangeNothing) {
    CTyxDoc* doc = Open(Pack(Sprite{}, "keys.tyx"));
    ASSERT_NE(doc, nullptr);
    m_frame->activateWindow();
    Type(IDC_VIEW, "2");
    Type(IDC_CYCLE, "1");
    // Differs from both typed values, so a paste that got through to an edit would show as a
    // changed text.
    QApplication::clipboard()->setText("5");
    for (UINT id : {IDC_VIEW, IDC_CYCLE}) {
        QLineEdit* edit = Edit(id);
        edit->setFocus();
        // With everything selected, a cut would empty the edit and a paste would replace its whole
        // text; without a selection a cut would change nothing and prove nothing.
        edit->selectAll();
        const QString before = edit->text();
        for (const QKeySequence& key :
             {QKeySequence("Ctrl+V"), QKeySequence("Ctrl+X"), QKeySequence("Ctrl+Z"),
              QKeySequence("Shift+Insert"), QKeySequence("Shift+Delete")}) {
            QTest::keySequence(edit, key);
            EXPECT_EQ(edit->text(), before) << key.toString().toStdString();
        }
    }
    // The document still has the values typed at the start, so none of the keys moved it to
    // another view or cycle.
    EXPECT_EQ(doc->m_nCurView, 2);
    EXPECT_EQ(doc->m_nCurCycle, 1);
}

TEST_F(AppTest, WellsStayEnabledWithOrWithoutADocument) {
    // The pass without a document has to come first, because the document opened in the second
    // pass stays open.
    for (bool withDocument : {false, true}) {
        if (withDocument) {
            ASSERT_NE(Open(Pack(Sprite{}, "wells.tyx")), nullptr);
        }
        // Refreshes the enabled states at once, so the checks do not depend on when the frame
        // would do it by itself.
        m_frame->UpdateCommandUI();
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(WellWidget(i)->isEnabled()) << "well " << i << " " << withDocument;
        // The View edit is the contrast to the wells: it is enabled only in the pass with a
        // document.
        EXPECT_EQ(Edit(IDC_VIEW)->isEnabled(), withDocument);
    }
}

// View > Toolbar and View > Status Bar work, enabled and checked, with or
// without a document window open.
TEST_F(AppTest, ViewMenuShowsAndHidesTheToolbarAndTheStatusBar) {
    for (bool withDocument : {false, true}) {
        SCOPED_TRACE(withDocument);
        if (withDocument) {
            ASSERT_NE(Open(Pack(Sprite{}, "bars.tyx")), nullptr);
        }
        // The first pair spells out its type so that the list's type can be deduced; the second is
        // then converted to it, and both bars are handled as plain widgets.
        for (auto [id, bar] : {std::pair<UINT, QWidget*>{ID_VIEW_TOOLBAR, m_frame->m_wndToolBar},
                               {ID_VIEW_STATUS_BAR, m_frame->m_wndStatusBar}}) {
            QAction* item = ShownItem(m_frame, "&View", id);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->isEnabled());
            EXPECT_TRUE(item->isChecked());
            item->trigger();
            // Asks whether the bar itself was hidden, which does not depend on whether its parent
            // window is on the screen.
            EXPECT_TRUE(bar->isHidden());
            // The menu is opened anew, so the check mark is read as a user would see it after the
            // change.
            item = ShownItem(m_frame, "&View", id);
            EXPECT_FALSE(item->isChecked());
            // The second trigger brings the bar back, which the next pass relies on: it starts by
            // expecting the item checked.
            item->trigger();
            EXPECT_FALSE(bar->isHidden());
        }
    }
}

// Cascade keeps windows at a useful size, even with one window open.
TEST_F(AppTest, CascadeKeepsTheWindowsLarge) {
    ASSERT_NE(Open(Pack(Sprite{}, "one.tyx")), nullptr);
    // The viewport is the part of the MDI area in which the windows lie, so it is the measure for
    // their size.
    const QSize area = m_frame->GetMdiArea()->viewport()->size();
    // The first pass cascades one window alone; the second opens another and cascades both.
    for (int windows : {1, 2}) {
        if (windows == 2) {
            ASSERT_NE(Open(Pack(Sprite{}, "two.tyx")), nullptr);
        }
        QAction* cascade = ShownItem(m_frame, "&Window", ID_WINDOW_CASCADE);
        ASSERT_NE(cascade, nullptr);
        ASSERT_TRUE(cascade->isEnabled());
        cascade->trigger();
        for (QMdiSubWindow* window : m_frame->GetMdiArea()->subWindowList()) {
            EXPECT_GT(window->width(), area.width() / 2) << windows;
            EXPECT_GT(window->height(), area.height() / 2) << windows;
        }
    }
}

// The Window menu lists the open windows, the active one checked; choosing
// one activates it.
TEST_F(AppTest, WindowMenuListsTheOpenWindows) {
    ASSERT_NE(Open(Pack(Sprite{}, "first.tyx")), nullptr);
    ASSERT_NE(Open(Pack(Sprite{}, "second.tyx")), nullptr);
    QMenu* window = Popup(m_frame, "&Window");
    ASSERT_NE(window, nullptr);
    // The list is read after this signal, when the menu has had its chance to fill in the open
    // windows.
    emit window->aboutToShow();
    QStringList listed;
    QAction* first = nullptr;
    // Window entries are told from the menu's fixed commands by a digit after the ampersand, as in
    // "&1 first.tyx".
    for (QAction* action : window->actions())
        if (action->text().startsWith('&') && action->text().at(1).isDigit()) {
            // The mark for a checked entry goes into the text, so a single comparison covers the
            // titles, their order and which window is active.
            listed << action->text() + (action->isChecked() ? " *" : "");
            if (!first)
                first = action;
        }
    EXPECT_EQ(listed, QStringList({"&1 first.tyx", "&2 second.tyx *"}));
    ASSERT_NE(first, nullptr);
    first->trigger();
    EXPECT_EQ(ActiveDoc()->GetTitle(), "first.tyx");
    // A second opening would give two "&1 " entries if the menu added to its old list instead of
    // replacing it.
    emit window->aboutToShow(); // listed once, not again
    int entries = 0;
    // Each comparison adds 1 or 0, so the sum is the number of entries with that prefix.
    for (QAction* action : window->actions())
        entries += action->text().startsWith("&1 ");
    EXPECT_EQ(entries, 1);
}

} // namespace
} // namespace apptest
